#include "calls/CallSupport.h"

#include "data/center/ConfigOpt.h"

namespace qk::calls {

std::string CallContext::endpoint(const char* key) const
{
    if (!config)
        return std::string();
    const QByteArray bytes = config->getValue(QString::fromUtf8(key)).toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

} // namespace qk::calls
