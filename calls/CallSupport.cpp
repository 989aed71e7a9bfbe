#include "calls/CallSupport.h"

#include "convert/RecordText.h"
#include "convert/ResumeFiles.h"
#include "data/center/CallSettings.h"

#include <cerrno>
#include <mutex>

#include "soap/common/Envelope.h"

namespace qk::calls {

namespace {

thread_local CallFailure t_lastFailure;
thread_local int t_keepDepth = 0;
thread_local std::vector<detail::KeptBinding>* t_kept = nullptr;
thread_local int t_noRenewal = 0;

const char* const kEndedElsewhere = "您的账号在别处登录，本次登录已与平台断开。请退出登录后重新登录，再继续工作。";

std::mutex g_renewalLock; // held across a renewal: one at a time
std::function<Renewal()> g_renewal;
std::string g_refusedRenewal; // a session whose renewal the platform refused
// A session the platform ended for newer logins of the account: nothing is
// renewed until the recruiter logs in again (a new renewal is set), even
// when the platform forgets it (a restart) and calls it unknown.
std::string g_endedSession;
// Guards g_endedSession alone: a call failing inside a renewal notes it
// while the renewal holds g_renewalLock.
std::mutex g_endedLock;

bool endedSessionIs(const std::string& session)
{
    std::lock_guard<std::mutex> lock(g_endedLock);
    return !g_endedSession.empty() && g_endedSession == session;
}

bool isEndedSession()
{
    std::lock_guard<std::mutex> lock(g_endedLock);
    if (g_endedSession.empty())
        return false;
    const std::shared_ptr<const std::string> now = qk::soap::sessionProof();
    return now && *now == g_endedSession;
}

// A platform text written for the recruiter; its other texts (a
// developer's English words) go to the log only, save the refusals known
// here, which are told in words.
QString forTheUser(const QString& text)
{
    if (isTextForTheUser(text))
        return text;
    static const struct
    {
        const char* fault;
        const char* words;
    } known[] = {
        {"Not a resume of yours", "无权使用该简历"},
        {"No such position of yours", "该职位已不存在或不属于您"},
        {"The company could not be saved", "公司信息未能写入，请稍后再试"},
        // A renewal the platform refused: this login is over.
        {"Not logged in", "登录已失效(可能已在别处登录或已退出)，请重新登录后再试"},
        {"Not your data", "该记录不属于您或已不存在，请刷新后再试"},
    };
    for (const auto& k : known)
        if (text == QLatin1String(k.fault))
            return QString::fromUtf8(k.words);
    return QString();
}

// What the user is told of a failed call, by the runtime's error.
QString reasonOf(struct ::soap* soap)
{
    const int e = soap->error;
    if (qk::soap::callTimedOut(soap) || soap->errnum == ETIMEDOUT || soap->errnum == EAGAIN)
        return QStringLiteral("服务器应答超时");
    switch (e) {
    case SOAP_TCP_ERROR: return QStringLiteral("无法连接服务器");
    case SOAP_OCCURS:
    case SOAP_LENGTH:
    case SOAP_LEVEL:
    case SOAP_EOM: return QStringLiteral("服务器发来的数据超出了可接收的上限");
    case SOAP_FAULT:
    case SOAP_CLI_FAULT:
    case SOAP_SVR_FAULT: {
        // The platform's own words: they say what it refused.
        const QString said = forTheUser(QString::fromStdString(qk::soap::faultReason(soap)).trimmed());
        const QString detail = forTheUser(QString::fromStdString(qk::soap::faultDetail(soap)));
        QString text = said;
        if (!detail.isEmpty() && detail != said)
            text = said.isEmpty() ? detail : QStringLiteral("%1(%2)").arg(said, detail);
        return text.isEmpty() ? QStringLiteral("服务器报告了错误") : QStringLiteral("服务器报告了错误:%1").arg(text);
    }
    case SOAP_EOF: return QStringLiteral("与服务器的连接中断");
    default: break;
    }
    if (e >= 300 && e < 600)
        return QStringLiteral("服务器应答异常(HTTP %1)").arg(e);
    return QStringLiteral("服务器的应答无法读取");
}

} // namespace

CallFailure lastFailure()
{
    return t_lastFailure;
}

void noteFailure(struct ::soap* soap)
{
    if (!soap)
        return;
    qk::soap::settleRequestKey(soap);
    t_lastFailure.answered = false;
    const SessionRefusal refusal = sessionRefusalOf(soap);
    if (refusal == SessionRefusal::EndedByNewerLogins) {
        std::lock_guard<std::mutex> lock(g_endedLock);
        const std::shared_ptr<const std::string> now = qk::soap::sessionProof();
        if (now && !now->empty())
            g_endedSession = *now;
    }
    t_lastFailure.endedElsewhere = refusal == SessionRefusal::EndedByNewerLogins
                                   || (refusal == SessionRefusal::Unknown && isEndedSession());
    t_lastFailure.stopped = qk::soap::callStopped(soap);
    t_lastFailure.unanswered = qk::soap::answerMissing(soap);
    t_lastFailure.unreached = soap->error == SOAP_TCP_ERROR && !t_lastFailure.unanswered;
    // A call stopped after its request went may still be carried out: never
    // said to be called off then.
    t_lastFailure.reason = t_lastFailure.endedElsewhere ? QString::fromUtf8(kEndedElsewhere)
                           : !t_lastFailure.stopped     ? reasonOf(soap)
                           : t_lastFailure.unanswered ? QStringLiteral("操作已中止，不知道平台是否已执行")
                                                      : QStringLiteral("操作已取消");
    t_lastFailure.detail = qk::soap::errorText(soap);
    t_lastFailure.alreadyDone = (soap->error == SOAP_FAULT || soap->error == SOAP_CLI_FAULT)
                                && qk::soap::faultReason(soap) == qk::soap::kAlreadySentFault;
    const bool refused = soap->error == SOAP_FAULT || soap->error == SOAP_CLI_FAULT || soap->error == SOAP_SVR_FAULT;
    t_lastFailure.refusal = refused ? qk::soap::faultReason(soap) : std::string();
    t_lastFailure.refusalDetail = refused ? qk::soap::faultDetail(soap) : std::string();
}

SessionRefusal sessionRefusalOf(struct ::soap* soap)
{
    if (!soap || (soap->error != SOAP_FAULT && soap->error != SOAP_CLI_FAULT && soap->error != SOAP_SVR_FAULT))
        return SessionRefusal::None;
    const std::string reason = qk::soap::faultReason(soap);
    if (reason == qk::soap::kNotLoggedInFault)
        return SessionRefusal::Unknown;
    if (reason == qk::soap::kSessionEndedFault)
        return SessionRefusal::EndedByNewerLogins;
    return SessionRefusal::None;
}

void setSessionRenewal(std::function<Renewal()> renew)
{
    std::lock_guard<std::mutex> lock(g_renewalLock);
    g_renewal = std::move(renew);
    g_refusedRenewal.clear();
    std::lock_guard<std::mutex> ended(g_endedLock);
    g_endedSession.clear();
}

bool renewRefusedSession(const std::string& refused)
{
    std::lock_guard<std::mutex> lock(g_renewalLock);
    const std::shared_ptr<const std::string> now = qk::soap::sessionProof();
    // Renewed by another call meanwhile: retry with the new one.
    if (now && !now->empty() && *now != refused)
        return true;
    // Sent with no session (none was in place, or a renewal had it away):
    // nothing of its own to renew.
    if (refused.empty())
        return false;
    // Logged out meanwhile, the platform refused this one's renewal, or it
    // ended this login for newer ones.
    if (!now || !g_renewal || g_refusedRenewal == refused || endedSessionIs(refused))
        return false;
    // The renewal's own calls renew nothing.
    NoSessionRenewal inside;
    const Renewal outcome = g_renewal();
    if (outcome == Renewal::Renewed)
        return true;
    if (outcome == Renewal::Refused)
        g_refusedRenewal = refused;
    // The next refused call may try again (the platform did not answer), on
    // the session it had.
    if (!qk::soap::sessionProof())
        qk::soap::setSessionProof(refused);
    return false;
}

NoSessionRenewal::NoSessionRenewal()
{
    ++t_noRenewal;
}

NoSessionRenewal::~NoSessionRenewal()
{
    --t_noRenewal;
}

namespace detail {

bool mayRenewSession()
{
    return t_noRenewal == 0;
}

std::string renewableSession()
{
    if (t_noRenewal > 0)
        return std::string();
    const std::shared_ptr<const std::string> now = qk::soap::sessionProof();
    return now ? *now : std::string();
}

} // namespace detail

void noteFailure(const QString& reason, const std::string& detail)
{
    t_lastFailure.reason = reason;
    t_lastFailure.detail = detail;
    t_lastFailure.answered = false;
    t_lastFailure.unanswered = false;
    t_lastFailure.unreached = false;
    t_lastFailure.endedElsewhere = false;
    t_lastFailure.stopped = false;
    t_lastFailure.refusal.clear();
    t_lastFailure.refusalDetail.clear();
}

void noteAnswered()
{
    t_lastFailure.answered = true;
    t_lastFailure.unanswered = false;
    t_lastFailure.unreached = false;
    t_lastFailure.endedElsewhere = false;
    t_lastFailure.stopped = false;
    // An answer refused nothing: an earlier refusal is no reason of a later
    // answer's failure.
    t_lastFailure.refusal.clear();
    t_lastFailure.refusalDetail.clear();
}

KeepConnections::KeepConnections()
{
    if (t_keepDepth++ == 0)
        t_kept = new std::vector<detail::KeptBinding>;
}

KeepConnections::~KeepConnections()
{
    if (--t_keepDepth > 0)
        return;
    for (detail::KeptBinding& b : *t_kept)
        b.destroy(b.proxy);
    delete t_kept;
    t_kept = nullptr;
}

namespace detail {

std::vector<KeptBinding>* keptBindings()
{
    return t_kept;
}

void keepAlive(struct ::soap* soap)
{
    soap_set_imode(soap, SOAP_IO_KEEPALIVE);
    soap_set_omode(soap, SOAP_IO_KEEPALIVE);
}

void endKeptCall(struct ::soap* soap)
{
    soap_destroy(soap);
    soap_end(soap);
}

} // namespace detail

std::string CallContext::endpoint(const char* key) const
{
    if (!settings)
        return std::string();
    return qk::toStdString(settings->getValue(qk::toQString(key)));
}

bool CallContext::hasEndpoint(const char* key) const
{
    return settings && settings->hasValue(qk::toQString(key));
}

void storeAnswerFile(const CallContext& context, const unsigned char* bytes, int size, const std::string& name,
                     SavedFileKind kind, std::string& path)
{
    const QString fileName = fromRecordTextToQString(name);
    if (!context.files || !isPlainFileName(fileName))
        return;
    context.files->saveFile(reinterpret_cast<const char*>(bytes), size, fileName, kind);
    path = toRecordText(context.files->getFilePath(fileName));
}

} // namespace qk::calls
