// The sample service's echo, for the conversion tests' round trips.
#include "ConvertTables.h"

int SampleService::SampleServiceSoap11BindingService::echoAny(_ns1__echoAny* req, _ns1__echoAnyResponse& resp)
{
    resp.return_ = req->value;
    return SOAP_OK;
}

namespace convert_tables {

EchoPeer::EchoPeer() : m_server(SampleService::serviceDescription()), m_url(m_server.url())
{
    qk::soap::prepareProxy(m_proxy, SampleService::serviceDescription(), m_url.c_str());
}

EchoPeer::~EchoPeer()
{
    m_proxy.destroy();
}

}  // namespace convert_tables
