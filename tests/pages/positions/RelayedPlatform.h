#pragma once
// Helpers for tests of a platform that answers late or not at all: one of
// the client's services sent through a relay, and the client's wait for an
// answer shortened so that the tests need not wait the usual time.

#include "data/center/ConfigOpt.h"
#include "soap/common/Binding.h"
#include "tests/support/DelayingProxy.h"

#include <QString>
#include <QUrl>

namespace qk::test {

// The client's calls of `service` go through the relay: the service's
// address kept, the port the relay's.
inline void routeThrough(ConfigOpt& config, const QString& service, const DelayingProxy& relay)
{
    QUrl endpoint(config.getValue(service));
    endpoint.setPort(relay.port());
    config.setValue(service, endpoint.toString());
}

// While it lives, the client's calls of `service` go through the relay;
// then they go to the service's own address again.
class RoutedThrough
{
public:
    RoutedThrough(ConfigOpt& config, const QString& service, const DelayingProxy& relay)
        : m_config(config), m_service(service), m_endpoint(config.getValue(service))
    {
        routeThrough(config, service, relay);
    }
    ~RoutedThrough() { m_config.setValue(m_service, m_endpoint); }
    RoutedThrough(const RoutedThrough&) = delete;
    RoutedThrough& operator=(const RoutedThrough&) = delete;

private:
    ConfigOpt& m_config;
    const QString m_service;
    const QString m_endpoint;
};

// While it lives, the client waits only `seconds` for an answer.
class ShortAnswerWait
{
public:
    explicit ShortAnswerWait(int seconds)
    {
        qk::soap::BindingOptions quick = m_saved;
        quick.ioTimeoutSeconds = seconds;
        qk::soap::setDefaultBindingOptions(quick);
    }
    ~ShortAnswerWait() { qk::soap::setDefaultBindingOptions(m_saved); }
    ShortAnswerWait(const ShortAnswerWait&) = delete;
    ShortAnswerWait& operator=(const ShortAnswerWait&) = delete;

private:
    const qk::soap::BindingOptions m_saved = qk::soap::defaultBindingOptions();
};

} // namespace qk::test
