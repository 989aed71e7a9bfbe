/*
 * Fills the entry notice's form and sends the finished notice for the chosen candidates. Position
 * and resumes are handed over first, and loading the page lists the candidates. The base class's
 * confirm steps then build resumeIds and notice, and its confirm() calls send() once they are
 * valid.
 */
#include "pages/positions/Obj_EnterNotify.h"

#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Unanswered.h"

using qk::toQString;

const Obj_EnterNotify::Contract Obj_EnterNotify::contract;

Obj_EnterNotify::Obj_EnterNotify() : Obj_NoticeBase(contract, false) {}

void Obj_EnterNotify::setInputs(const Inputs& inputs)
{
    position = inputs.position;
    // Appended, so a resume handed over twice is listed twice.
    resumes += inputs.resumes;
}

void Obj_EnterNotify::pageLoaded()
{
    loadData(0);
    // For an entry notice the date and time go out empty; only the company's address and contact
    // data are offered.
    fillDefaults();
}

void Obj_EnterNotify::send()
{
    struct Send
    {
        QString positionId;     // in
        QString resumeIds;      // in
        NoticeRecord notice;    // in
        int result = -1;        // out
        bool unreached = false; // out: nothing reached the platform
    };
    // The dialog stays open either way: the same notice may go out again.
    startAction(
        Send{toQString(position.id), resumeIds, notice, -1},
        [](Send& r) {
            DataCenterOpt* dc = DataCenterOpt::instance();
            r.result = dc->sendInJobInform(r.positionId, r.resumeIds, r.notice);
            r.unreached = r.result != ResultOk && dc->lastCallUnreached();
        },
        [this](Send& r, const QString&) {
            // Unanswered is tested before unreached: the notice may have gone out, so it must not
            // be reported as failed.
            if (r.result == ResultOk)
                MsgBox::showSuccess(QStringLiteral("发送成功!"));
            else if (r.result == ResultUnanswered)
                MsgBox::showTip(unansweredWriteText(QStringLiteral("发送入职通知"),
                                                    QStringLiteral("请稍后在简历的应聘记录中查看"),
                                                    QStringLiteral("发送一次")));
            else if (r.unreached)
                // Nothing was asked: no balance to check.
                MsgBox::showTip(QStringLiteral("发送失败：暂时无法连接平台，请稍后再试!"));
            else
                MsgBox::showTip(failedText());
        });
}
