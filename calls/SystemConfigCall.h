#pragma once
// The client configuration call (endpoint setting "SystemConfigService").

#include "calls/CallSupport.h"

class SystemConfigCall
{
public:
    explicit SystemConfigCall(const qk::calls::CallContext& context) : m_context(context) {}

    /// Copies every published entry into the settings, except the notice and
    /// e-mail kinds; true when the call went through. Also the reachability
    /// test of every online login.
    bool getHrClientSystemConfig();

private:
    const qk::calls::CallContext& m_context;
};
