#include "pages/positions/Obj_ReReleasePosition.h"

#include "app/widgets/MsgBox.h"
#include "convert/PositionRecords.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Unanswered.h"
#include "pages/positions/PositionLists.h"

const Obj_ReReleasePosition::Contract Obj_ReReleasePosition::contract;

Obj_ReReleasePosition::Obj_ReReleasePosition() : Obj_Base(contract, nullptr) {}

void Obj_ReReleasePosition::pageShown()
{
    loadData(0);
}

void Obj_ReReleasePosition::loadData(int)
{
    callPage(contract.setDefaultValue,
             {QStringLiteral("30"), recruitNum == -1 ? QString() : QString::number(recruitNum),
              recruitNum == -1 ? QStringLiteral("1") : QStringLiteral("0")});
}

void Obj_ReReleasePosition::releaseAgain(QString p1, QString p2, QString p3, QString p4)
{
    // The rule of the position editor: 0 is no limit, and a refusal names
    // what is taken.
    PositionRecord record;
    record.effectiveDays = positionFigure(p1);
    record.recruitNum = p3.toInt() == 1 ? 0 : positionFigure(p2);
    if (record.effectiveDays < 0) {
        MsgBox::showTip(QStringLiteral("有效期输入示例:0(不限)-999天!"));
        return;
    }
    if (record.recruitNum < 0) {
        MsgBox::showTip(QStringLiteral("招聘人数输入示例:0(若干)-999人!"));
        return;
    }
    struct Run
    {
        QString ids;
        PositionRecord record;
        bool refresh = false;
        int result = -1;
    };
    startAction(
        Run{positionIds, record, p4.toInt() != 0},
        [](Run& r) { r.result = DataCenterOpt::instance()->reReleasePosition(r.ids, r.record, r.refresh); },
        [this](Run& r, const QString&) {
            if (r.result == ResultUnanswered) {
                maybeDone = true;
                MsgBox::showTip(unansweredWriteText(
                    QStringLiteral("重新发布"), QStringLiteral("请稍后在职位列表中查看"), QStringLiteral("发布一次")));
                return;
            }
            if (r.result != 0) {
                MsgBox::showTip(QStringLiteral("重新发布失败"));
                return;
            }
            MsgBox::showSuccess(QStringLiteral("重新发布成功"));
            succeeded = 1;
            close();
        });
}

void Obj_ReReleasePosition::cancle()
{
    close();
}
