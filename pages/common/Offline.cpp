/*
 * Turns the outcome of a change or a platform call into the Chinese text a recruiter reads. The
 * functions given a result code answer with an empty string for codes they do not cover, so a
 * caller can pass on whatever it got. listNotReadNote and platformRefusalReason take no code: they
 * go through lastFailure to what DataCenterOpt holds on the last call, so ask them before the
 * thread makes another one.
 */
#include "pages/common/Offline.h"

#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterCalls.h"
#include "data/center/DataCenterOpt.h"

bool workingOffline()
{
    return DataCenterOpt::instance()->getLoginMode() != LoginModeOnline;
}

QString keptHereNotice(int result, const QString& action)
{
    if (result == ResultKeptLocally)
        return QStringLiteral("%1已保存在本机，平台暂未确认；平台应答后会自动同步到平台。").arg(action);
    if (result == ResultKeptOffline)
        return QStringLiteral("%1已保存在本机，将在下次在线登录时同步到平台。").arg(action);
    return QString();
}

bool toldKeptHere(int result, const QString& action)
{
    const QString notice = keptHereNotice(result, action);
    if (notice.isEmpty())
        return false;
    MsgBox::showTip(notice);
    return true;
}

bool refusedOffline(const QString& action)
{
    if (!workingOffline())
        return false;
    MsgBox::showTip(QStringLiteral("离线模式下无法%1!").arg(action));
    return true;
}

QString localFailureNotice(int result, const QString& action, const QString& why)
{
    if (result != ResultLocalStoreFailed)
        return QString();
    // The cause is matched by its exact wording: a text that differs in one character falls
    // through to the advice about the program folder.
    const bool disk = why == QStringLiteral("磁盘空间不足");
    const bool held = why == QStringLiteral("本地数据库正被其他程序占用");
    // One arg call with three texts fills the places in a single pass, so a "%1" inside why is
    // shown as it stands.
    return QStringLiteral("%1失败:%2,本机没有做任何改动。请%3后重试!")
        .arg(action, why,
             disk   ? QStringLiteral("清理磁盘")
             : held ? QStringLiteral("关闭占用本地数据库的程序")
                    : QStringLiteral("检查程序文件夹能否写入"));
}

namespace {

// The platform's words in the reason the call layer gives for a refusal.
QString refusalWords(const QString& reason)
{
    // "服务器报告了错误: 职位已关闭" becomes "职位已关闭"; the lead alone becomes empty, which both callers word as
    // a refusal without a reason. Only an ASCII colon is dropped.
    const QString lead = QStringLiteral("服务器报告了错误");
    if (!reason.startsWith(lead))
        return reason;
    QString words = reason.mid(lead.size());
    if (words.startsWith(QLatin1Char(':')))
        words.remove(0, 1);
    return words.trimmed();
}

struct LastFailure
{
    QString reason;
    bool refused = false;
    bool unanswered = false;
};

LastFailure lastFailure()
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    LastFailure f;
    f.reason = dc->lastCallReason();
    // Without a call layer both flags stay false and the reason alone decides the text.
    if (const DataCenterCalls* calls = dc->serviceCalls()) {
        f.refused = !calls->lastCallRefusal().empty() && !calls->lastCallEndedElsewhere();
        f.unanswered = calls->lastCallUnanswered();
    }
    return f;
}

} // namespace

QString listNotReadNote(const QString& what)
{
    const LastFailure f = lastFailure();
    // A refusal is tested first, so it wins when both flags are set.
    if (f.refused) {
        const QString words = refusalWords(f.reason);
        return words.isEmpty() ? QStringLiteral("平台拒绝了读取%1，没有说明原因。").arg(what)
                               : QStringLiteral("平台拒绝了读取%1：%2").arg(what, words);
    }
    if (f.unanswered)
        return QStringLiteral("平台没有应答，未能读取%1(%2)，请稍后再试。").arg(what, f.reason);
    // Offline no call went out: the platform did not fail, a later try
    // offline would not help either.
    if (f.reason.isEmpty() && workingOffline())
        return QStringLiteral("离线模式下无法读取%1，请在线登录后再试。").arg(what);
    return f.reason.isEmpty() ? QStringLiteral("未能从平台读取%1，请稍后再试。").arg(what)
                              : QStringLiteral("未能从平台读取%1(%2)，请稍后再试。").arg(what, f.reason);
}

QString platformRefusalReason()
{
    const LastFailure f = lastFailure();
    if (!f.refused)
        return QString();
    const QString words = refusalWords(f.reason);
    return words.isEmpty() ? QStringLiteral("平台拒绝了，没有说明原因") : QStringLiteral("平台拒绝了：%1").arg(words);
}
