#include "calls/CallSupport.h"

#include "convert/RecordText.h"
#include "convert/ResumeFiles.h"
#include "data/center/CallSettings.h"

#include <cerrno>

namespace qk::calls {

namespace {

thread_local CallFailure t_lastFailure;
thread_local int t_keepDepth = 0;
thread_local std::vector<detail::KeptBinding>* t_kept = nullptr;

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
    case SOAP_SVR_FAULT: return QStringLiteral("服务器报告了错误");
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
    t_lastFailure.reason = reasonOf(soap);
    t_lastFailure.detail = qk::soap::errorText(soap);
    t_lastFailure.unanswered = qk::soap::answerMissing(soap);
}

void noteFailure(const QString& reason, const std::string& detail)
{
    t_lastFailure.reason = reason;
    t_lastFailure.detail = detail;
    t_lastFailure.unanswered = false;
}

void noteAnswered()
{
    t_lastFailure.unanswered = false;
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
