#include "calls/CallSupport.h"

#include "data/center/CallSettings.h"

namespace qk::calls {

std::string CallContext::endpoint(const char* key) const
{
    if (!settings)
        return std::string();
    return qk::toStdString(settings->getValue(qk::toQString(key)));
}

} // namespace qk::calls
