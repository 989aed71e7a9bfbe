#include "pages/positions/Obj_InterviewNotify.h"

#include "app/framework/CodeLists.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/InputChecks.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/AccountRecords.h"
#include "convert/LoginUserRecord.h"
#include "convert/OtherRecords.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "pages/account/Obj_NotifyTemp.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

using qk::toQString;
using qk::toStdString;

namespace {
// The platform's price of one text message (a notice or a push), in yuan.
constexpr double kSmsNoticePrice = 0.1;

DataCenterOpt& center()
{
    return *DataCenterOpt::instance();
}

// What the user typed goes into the notice as record text: the request
// builder turns it back into exactly what was typed.
std::string typed(const QString& text)
{
    return toRecordText(text);
}

bool chosen(const QString& choice)
{
    return choice != QLatin1String("-1");
}

// The data owner of the logged-in user ("" without one): the key of the
// input history.
QString dataOwnerId()
{
    const LoginUserRecord* user = center().loginUserRecord();
    return user ? toQString(user->user.dataOwnerId) : QString();
}

// An interview time as stored: "2024-05-06 9:30", also "9:5" or with seconds.
QDateTime interviewAt(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return QDateTime();
    const QDate day = QDate::fromString(parts.at(0), QStringLiteral("yyyy-M-d"));
    QTime at = QTime::fromString(parts.at(1), QStringLiteral("h:m:s"));
    if (!at.isValid())
        at = QTime::fromString(parts.at(1), QStringLiteral("h:m"));
    return day.isValid() && at.isValid() ? QDateTime(day, at) : QDateTime();
}

} // namespace

// --- what both notices share ---------------------------------------------------

Obj_NoticeBase::Obj_NoticeBase(const NoticeContract& contract, bool interview)
    : Obj_Base(contract, nullptr), m_contract(contract), m_interview(interview)
{
}

void Obj_NoticeBase::loadData(int)
{
    FormatStr_TotalList list;
    list.total = resumes.size();
    for (int i = 0; i < resumes.size(); ++i) {
        FormatStr_ListLine line;
        line.addField(QStringLiteral("no"), QString::number(i + 1), true);
        line.addField(QStringLiteral("name"), resumes.at(i).jobSeekerVo.name, true);
        line.format();
        list.rows << line.text;
    }
    list.format();
    QStringList args{list.text, getCodeComboString(CodePublishTime, QString()),
                     getCodeComboString(CodeRecruitSite, QString())};
    if (m_interview)
        args << QStringLiteral("0");
    callPage(m_contract.setData, args);
}

void Obj_NoticeBase::reject(const QString& message)
{
    valid = false;
    MsgBox::showTip(message);
}

void Obj_NoticeBase::confirm1(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                              QString p8, QString p9)
{
    valid = true;
    noticeAt = QDateTime();
    QStringList ids;
    QVector<const ResumeRecord*> chosenResumes;
    for (const QString& part : p1.split(QLatin1Char(';'))) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (ok && n >= 1 && n <= resumes.size()) {
            ids << toQString(resumes.at(n - 1).id);
            chosenResumes << &resumes.at(n - 1);
        }
    }
    resumeIds = ids.join(QLatin1Char(';'));
    if (p1.isEmpty() || resumeIds.isEmpty()) {
        reject(QStringLiteral("请选择需要通知的对象!"));
        return;
    }
    const bool first = p2.toInt() != -1;
    const bool second = p3.toInt() != -1;
    if (!first && !second) {
        reject(QStringLiteral("请至少选择一种发送方式!"));
        return;
    }
    notice.sendType = first && second ? "3" : first ? "1" : "2";
    if (p4.isEmpty()) {
        reject(m_interview ? QStringLiteral("请选择面试日期!") : QStringLiteral("请选择入职日期!"));
        return;
    }
    if (!isValidDate(p4)) {
        reject(m_interview ? QStringLiteral("面试日期有误,请按 年-月-日 输入!")
                           : QStringLiteral("入职日期有误,请按 年-月-日 输入!"));
        return;
    }
    noticeDate = QDate::fromString(p4.trimmed(), QStringLiteral("yyyy-M-d"));
    for (const ResumeRecord* r : qAsConst(chosenResumes)) {
        const QString name = fromRecordTextToQString(r->jobSeekerVo.name);
        // Hired or out: no interview until the step is rolled back.
        if (m_interview && (r->recruitmentStatus == "90" || r->recruitmentStatus == "91")) {
            reject(
                QStringLiteral("%1%2，不能再安排面试；如需更改，请先回退。")
                    .arg(name, r->recruitmentStatus == "90" ? QStringLiteral("已淘汰") : QStringLiteral("已录用入职")));
            return;
        }
        if (!m_interview && r->recruitmentStatus == "90") {
            reject(QStringLiteral("%1已淘汰，不能发送入职通知；如需更改，请先回退。").arg(name));
            return;
        }
        // As the interview record: no interview before the application.
        const QDate applied = QDate::fromString(toQString(r->putInTime).left(10), QStringLiteral("yyyy-MM-dd"));
        if (m_interview && applied.isValid() && noticeDate < applied) {
            reject(QStringLiteral("面试日期不能早于%1的应聘日期(%2)!")
                       .arg(name, applied.toString(QStringLiteral("yyyy-MM-dd"))));
            return;
        }
    }
    if (!isValidTime(p5)) {
        reject(QStringLiteral("请按照示例输入正确的时间!"));
        return;
    }
    notice.officeTime = typed(noticeDate.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + p5.trimmed());
    noticeAt = QDateTime(noticeDate, QTime::fromString(p5.trimmed(), QStringLiteral("h:m")));
    if (p6.isEmpty()) {
        reject(m_interview ? QStringLiteral("请输入面试地点!") : QStringLiteral("请输入入职地点!"));
        return;
    }
    notice.address = typed(p6);
    if (!isValidPhone(p7, p8)) {
        reject(QStringLiteral("请输入正确的联系电话!"));
        return;
    }
    joinRangeStd(notice.telephone, toStdString(p7), toStdString(p8));
    notice.hasCompanyProfile = chosen(p9) ? "1" : "0";
}

void Obj_NoticeBase::confirm2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                              QString p8, QString p9)
{
    notice.carryDocumentVo.clear();
    const auto item = [] {
        NoticeListItemRecord r;
        r.photoNum = -1;
        return r;
    };
    const auto document = [&](const QString& choice, const char* code) {
        if (!chosen(choice))
            return;
        NoticeListItemRecord r = item();
        r.doucments = code;
        notice.carryDocumentVo.push_back(r);
    };
    document(p1, "1");
    document(p2, "2");
    document(p5, "3");
    document(p3, "4");
    if (chosen(p4)) {
        bool ok = false;
        const int count = p8.toInt(&ok);
        // A count of photographs is a positive number.
        if (!ok || count <= 0) {
            reject(QStringLiteral("请输入合适的照片张数!"));
            return;
        }
        NoticeListItemRecord r = item();
        r.photo = typed(p7);
        r.photoNum = count;
        notice.carryDocumentVo.push_back(r);
    }
    if (chosen(p6)) {
        NoticeListItemRecord r = item();
        r.healthProof = typed(p9);
        notice.carryDocumentVo.push_back(r);
    }
}

void Obj_NoticeBase::previewIndutNotice()
{
    if (!valid)
        return;
    struct Letter
    {
        bool interview;      // in
        QString positionId;  // in
        NoticeRecord notice; // in
        QString letter;      // out
    };
    startAction(
        Letter{m_interview, toQString(position.id), notice, QString()},
        [](Letter& r) {
            if (r.interview)
                center().interviewLetter(r.positionId, r.notice, r.letter);
            else
                center().injobLetter(r.positionId, r.notice, r.letter);
        },
        [this](Letter& r, const QString&) {
            if (r.letter.isEmpty())
                MsgBox::showTip(QStringLiteral("预览失败,请稍后重试!"));
            else
                callPage(m_contract.showPreview, {r.letter});
        });
}

void Obj_NoticeBase::confirm()
{
    // A rejected step has already said why.
    if (!valid)
        return;
    // A time already gone (an earlier day, or an earlier minute of today) by
    // the platform's clock is sent only when the recruiter says so.
    const QDateTime now = center().platformNow();
    const QDateTime thisMinute(now.date(), QTime(now.time().hour(), now.time().minute()));
    const bool gone = noticeAt.isValid() ? noticeAt < thisMinute : noticeDate.isValid() && noticeDate < now.date();
    if (gone
        && MsgBox::askYesNo(m_interview ? QStringLiteral("面试日期已经过去,仍要发送通知吗?")
                                        : QStringLiteral("入职日期已经过去,仍要发送通知吗?"))
               != MsgBtnYes)
        return;
    // A text message is paid from the account's money, as a push is: the
    // price is said before anything goes.
    if (notice.sendType == "2" || notice.sendType == "3") {
        const int count = resumeIds.split(QLatin1Char(';'), Qt::SkipEmptyParts).size();
        if (MsgBox::askYesNo(QStringLiteral("短信通知每份 %1 元，本次 %2 份共 %3 元，从账户余额支付。\n确定发送吗?")
                                 .arg(QString::number(kSmsNoticePrice, 'f', 2), QString::number(count),
                                      QString::number(kSmsNoticePrice * count, 'f', 2)))
            != MsgBtnYes)
            return;
    }
    send();
}

QString Obj_NoticeBase::failedText() const
{
    return notice.sendType == "2" || notice.sendType == "3"
               ? QStringLiteral("发送失败!短信通知从账户余额支付,请确认余额足够。")
               : QStringLiteral("发送失败!");
}

void Obj_NoticeBase::fillDefaults(const QVector<InterviewResumeRecord>* open)
{
    const LoginUserRecord* user = center().loginUserRecord();
    const CompanyRecord company = user ? user->company : CompanyRecord();
    // A round of a chosen candidate still to come by the platform's clock
    // and not held (a round whose outcome is on file is none, whatever its
    // time says); otherwise the next working day at 09:30, for the recruiter
    // to change.
    QString date, time;
    if (m_interview) {
        const QDateTime now = center().platformNow();
        const QDate today = now.date();
        QSet<QString> openIds, chosenIds;
        // The platform's time of each open round: what the opener cached
        // may be from before a later notice moved the round.
        QHash<QString, QString> openTimes;
        for (const ResumeRecord& r : qAsConst(resumes))
            chosenIds.insert(toQString(r.id));
        QDateTime arranged;
        if (open) {
            for (const InterviewResumeRecord& e : *open) {
                if (e.positionVo.id != position.id || !chosenIds.contains(toQString(e.resumeVo.id)))
                    continue;
                openIds.insert(toQString(e.interviewMessageVo.id));
                openTimes.insert(toQString(e.interviewMessageVo.id), toQString(e.interviewMessageVo.interviewTime));
            }
        }
        // The round each candidate's record names comes first, in the
        // order of the candidates, when the platform does not know it held,
        // at the time the platform holds for it.
        for (const ResumeRecord& r : qAsConst(resumes)) {
            const InterviewMessageRecord& m = r.interviewMessageVo;
            const QString id = toQString(m.id);
            if (open && !id.isEmpty() && !openIds.contains(id))
                continue;
            const QDateTime at = interviewAt(open && !id.isEmpty() ? openTimes.value(id) : toQString(m.interviewTime));
            if (at.isValid() && at > now) {
                arranged = at;
                break;
            }
        }
        if (!arranged.isValid() && open) {
            for (const InterviewResumeRecord& e : *open) {
                const QDateTime at = interviewAt(toQString(e.interviewMessageVo.interviewTime));
                if (openIds.contains(toQString(e.interviewMessageVo.id)) && at.isValid() && at > now
                    && (!arranged.isValid() || at < arranged))
                    arranged = at;
            }
        }
        if (!arranged.isValid()) {
            QDate day = today.addDays(1);
            while (day.dayOfWeek() > 5)
                day = day.addDays(1);
            arranged = QDateTime(day, QTime(9, 30));
        }
        date = arranged.date().toString(QStringLiteral("yyyy-MM-dd"));
        // Two-digit hours, as the interview record writes them, so that a
        // time sent as offered reads as the times already on file.
        time = arranged.time().toString(QStringLiteral("HH:mm"));
    }
    QString area, number;
    splitRange(toQString(company.ofTelephone), area, number);
    callPage(m_contract.setDefaults, {date, time, toQString(company.address), area, number, toQString(company.linkman),
                                      toQString(company.ofMobilePhone)});
}

// --- the interview notice -------------------------------------------------------

const Obj_InterviewNotify::Contract Obj_InterviewNotify::contract;

Obj_InterviewNotify::Obj_InterviewNotify() : Obj_NoticeBase(contract, true) {}

void Obj_InterviewNotify::setInputs(const Inputs& inputs)
{
    position = inputs.position;
    resumes += inputs.resumes;
    useSendInterviewInform = inputs.useSendInterviewInform;
}

void Obj_InterviewNotify::pageLoaded()
{
    loadData(0);
    loadForm();
    loadApplications();
    if (center().isUnderGroupAdmin())
        callPage(contract.hideTemplateSetTip);
}

void Obj_InterviewNotify::loadApplications()
{
    // Opened without the applications' day or stage (the work bench's
    // entries, a resume window): the platform's statuses tell them, so that
    // the checks before sending say why.
    QStringList missing;
    for (const ResumeRecord& r : qAsConst(resumes))
        if (r.putInTime.empty())
            missing << toQString(r.id);
    if (missing.isEmpty() || position.id.empty())
        return;
    struct Lookup
    {
        QString positionId;                             // in
        QStringList resumeIds;                          // in
        QHash<QString, ResumeStatusRecord> application; // out, by resume id
    };
    // Beside the templates' load, which it must not replace.
    startBackground(
        Lookup{toQString(position.id), missing, {}},
        [](Lookup& l) {
            for (const QString& id : qAsConst(l.resumeIds)) {
                QVector<ResumeStatusRecord> statuses;
                center().findResumeStatus(id, statuses);
                for (const ResumeStatusRecord& s : qAsConst(statuses))
                    if (toQString(s.relId) == l.positionId)
                        l.application.insert(id, s);
            }
        },
        [this](Lookup& l, const QString&) {
            for (ResumeRecord& r : resumes) {
                const auto found = l.application.constFind(toQString(r.id));
                if (found == l.application.constEnd())
                    continue;
                if (r.putInTime.empty())
                    r.putInTime = found->applicantTime;
                if (!found->recruitStatus.empty())
                    r.recruitmentStatus = found->recruitStatus;
            }
        });
}

void Obj_InterviewNotify::loadTemplates()
{
    struct Templates
    {
        QVector<InterviewInformTemplateRecord> own; // out
        QString failure;                            // out: why they are not offered
    };
    startLoad(
        Templates(), [](Templates& r) { r.failure = ownTemplates(r.own); },
        [this](Templates& r) { showTemplates(r.own, r.failure); });
}

void Obj_InterviewNotify::loadForm()
{
    struct Form
    {
        QVector<InterviewResumeRecord> open;        // out: the company's rounds not held yet
        bool known = false;                         // out
        QVector<InterviewInformTemplateRecord> own; // out
        QString failure;                            // out: why the templates are not offered
    };
    startLoad(
        Form(),
        [](Form& r) {
            // No day is left out: every round whose outcome is not on file.
            r.known = center().getPendingInterviewResumeVos(QString(), r.open) == ResultOk;
            r.failure = ownTemplates(r.own);
        },
        [this](Form& r) {
            fillDefaults(r.known ? &r.open : nullptr);
            showTemplates(r.own, r.failure);
        });
}

QString Obj_InterviewNotify::ownTemplates(QVector<InterviewInformTemplateRecord>& own)
{
    // Templates the platform did not give are not "only 默认".
    if (center().getInterviewInformTemplatesByHrId(QStringLiteral("1"), own) == ResultOk)
        return QString();
    own.clear();
    return listNotReadNote(QStringLiteral("通知模板"));
}

void Obj_InterviewNotify::showTemplates(const QVector<InterviewInformTemplateRecord>& own, const QString& failure)
{
    QVector<InterviewInformTemplateRecord> list;
    InterviewInformTemplateRecord standard;
    standard.name = "默认";
    list << standard << own;
    FormatStr_List text;
    text.total = text.pageSize = list.size();
    text.pageNo = text.totalPages = 1;
    for (const InterviewInformTemplateRecord& t : qAsConst(list)) {
        FormatStr_ListLine line;
        line.addField(QStringLiteral("id"), t.id, true);
        line.addField(QStringLiteral("name"), t.name, true);
        line.format();
        text.rows << line.text;
    }
    text.format();
    callPage(contract.setDataTemp, {text.text, failure});
}

void Obj_InterviewNotify::GetNearlyTxt(QString type, QString value)
{
    const QString key = dataOwnerId();
    if (key.isEmpty())
        return;
    QVector<TempDataRecord> rows;
    center().getTempData(type, key, value, rows);
    FormatStr_List list;
    list.total = list.pageSize = rows.size();
    list.pageNo = list.totalPages = 1;
    for (const TempDataRecord& r : qAsConst(rows)) {
        FormatStr_ListLine line;
        line.addField(QStringLiteral("key"), r.value, true);
        line.format();
        list.rows << line.text;
    }
    list.format();
    callPage(contract.setTips, {type, list.text});
}

void Obj_InterviewNotify::confirm3(QString p1, QString p2, QString p3, QString p4, QString p5)
{
    if (!valid)
        return;
    if (p1.isEmpty()) {
        reject(QStringLiteral("请输入联系人!"));
        return;
    }
    if (!p5.isEmpty() && !isValidMobile(p5)) {
        reject(QStringLiteral("手机号码输入有误,请重新输入!"));
        return;
    }
    notice.contact = typed(p1);
    notice.station = typed(p2);
    notice.hasPositionProfile = chosen(p3) ? "1" : "0";
    notice.templateId = toStdString(p4);
    notice.mobilephone = typed(p5);
}

void Obj_InterviewNotify::send()
{
    struct Send
    {
        bool toApplications;                    // in
        QString positionId;                     // in
        QString resumeIds;                      // in
        NoticeRecord notice;                    // in
        int result = -1;                        // out
        std::shared_ptr<const void> unanswered; // out: its note, taken on the thread that sent it
        DataCenterOpt::NoticeBefore before;     // out: the platform's rounds of that minute before it went
        bool unread = false;                    // out: they could not be read, nothing sent
        bool unreached = false;                 // out: the send never reached the platform
    };
    startAction(
        Send{useSendInterviewInform, toQString(position.id), resumeIds, notice, -1, nullptr, {}, false, false},
        [](Send& r) {
            // Read first: should the answer be lost, a round that stood
            // already says nothing of this send. Without that read nothing
            // goes, as its outcome could not be told.
            if (center().interviewNoticeBefore(r.positionId, r.resumeIds, r.notice, r.before) == ResultCallFailed) {
                r.unread = true;
                return;
            }
            r.result = r.toApplications ? center().sendInterviewInform(r.positionId, r.resumeIds, r.notice)
                                        : center().sendTheInterviewInform(r.positionId, r.resumeIds, r.notice);
            if (r.result == ResultUnanswered)
                r.unanswered = center().lastUnansweredWrite();
            else if (r.result != ResultOk)
                r.unreached = center().lastCallUnreached();
        },
        [this](Send& r, const QString&) {
            if (r.unread) {
                MsgBox::showTip(QStringLiteral("没能读到平台上的面试安排，面试通知没有发送，请稍后再试。"));
                return;
            }
            if (r.unreached) {
                // Nothing was asked: no balance to check.
                MsgBox::showTip(QStringLiteral("发送失败：暂时无法连接平台，请稍后再试!"));
                return;
            }
            unansweredSend = r.unanswered;
            sentBefore = r.before;
            sent(r.result);
        });
}

void Obj_InterviewNotify::checkSent()
{
    struct Check
    {
        QString positionId;                 // in
        QString resumeIds;                  // in
        NoticeRecord notice;                // in
        DataCenterOpt::NoticeBefore before; // in
        std::shared_ptr<const void> sent;   // in
        int result = -1;                    // out
    };
    startAction(
        Check{toQString(position.id), resumeIds, notice, sentBefore, unansweredSend, -1},
        [](Check& r) {
            r.result = center().interviewNoticeStored(r.positionId, r.resumeIds, r.notice, r.before, r.sent);
        },
        [this](Check& r, const QString&) {
            callPage(contract.setChecking, {QString()});
            // Not found is no failure: the notice's own request may still
            // land. The platform takes the same notice for the same time
            // once, so sending again is safe.
            if (r.result != ResultOk) {
                m_results.maybeSent = true;
                MsgBox::showTip(
                    QStringLiteral("平台仍没有应答，不知道是否已发送；请稍后再发送，同一时间的面试通知只会发送一次。"));
                return;
            }
            sent(ResultOk);
        });
}

void Obj_InterviewNotify::sent(int result)
{
    if (result == ResultUnanswered) {
        // Checked at once, and said in the dialog meanwhile: no box to
        // click away before it begins.
        callPage(contract.setChecking, {QStringLiteral("平台没有应答，不知道是否已发送；正在核对…")});
        checkSent();
        return;
    }
    if (result == ResultAlreadyDone) {
        MsgBox::showTip(QStringLiteral("这份面试通知已按所选方式发送过，这次没有再发送，也没有再收费。"));
        return;
    }
    if (result != ResultOk) {
        MsgBox::showTip(failedText());
        return;
    }
    MsgBox::showSuccess(QStringLiteral("发送成功!"));
    m_results.sent = true;
    // The place and the station are offered again next time; a history
    // that cannot be saved is no reason to stop.
    const auto remember = [](const char* type, const std::string& value) {
        TempDataRecord row;
        row.type = type;
        row.key = toStdString(dataOwnerId());
        row.value = value;
        row.createtime = toStdString(currentDateTimeString());
        row.delFlag = "0";
        center().saveTempData({row});
    };
    remember("addresses", notice.address);
    remember("stations", notice.station);
    close();
}

void Obj_InterviewNotify::interviewTempSet()
{
    PageDialog<Obj_NotifyTemp> dialog;
    auto* templates = dialog.page();
    if (!templates)
        return;
    templates->setTemplateType(QStringLiteral("1"));
    dialog.execPage();
    loadTemplates();
}
