#pragma once
// Value objects kept as XML in the stand-in's database (a saved search
// condition, a position as the client last sent it) and read back into
// answers. Reading compares element names only, so what was written under
// one platform domain reads back under another, and seed scripts may
// write the XML by hand without namespaces.
//
// Objects read back live in a context of the handler file's own
// (XmlStore::context()), because the request's context is done reading.
// A handler calls startRequest() before it reads: requests are served one
// at a time, so what the previous request read has been sent by then.

#include <QString>

#include <sstream>
#include <string>

#include "soap/common/Binding.h"
#include "stdsoap2.h"

namespace qk::standin {

class XmlStore
{
public:
    explicit XmlStore(const qk::soap::ServiceDescription& (*service)()) : m_service(service) {}
    ~XmlStore()
    {
        if (m_read) {
            soap_destroy(m_read);
            soap_end(m_read);
            soap_free(m_read);
        }
    }
    XmlStore(const XmlStore&) = delete;
    XmlStore& operator=(const XmlStore&) = delete;

    /// The context that read-back objects are made in.
    struct soap* context()
    {
        if (!m_read) {
            m_read = soap_new1(SOAP_C_UTFSTRING | SOAP_XML_IGNORENS);
            qk::soap::prepareBinding(m_read, m_service());
        }
        return m_read;
    }

    /// Frees what earlier requests read back.
    void startRequest()
    {
        if (m_read) {
            soap_destroy(m_read);
            soap_end(m_read);
        }
    }

    /// The object as XML under the tag; empty when it cannot be written.
    template <class T>
    QString write(const T& vo, const char* tag) const
    {
        struct soap* ctx = soap_new1(SOAP_C_UTFSTRING | SOAP_XML_TREE);
        qk::soap::prepareBinding(ctx, m_service());
        std::ostringstream out;
        ctx->os = &out;
        vo.soap_serialize(ctx);
        const bool ok = soap_begin_send(ctx) == SOAP_OK && vo.soap_put(ctx, tag, nullptr) == SOAP_OK
                        && soap_end_send(ctx) == SOAP_OK;
        ctx->os = nullptr;
        soap_destroy(ctx);
        soap_end(ctx);
        soap_free(ctx);
        return ok ? QString::fromUtf8(out.str().c_str()) : QString();
    }

    /// Reads stored XML into an object made in context(); false (the object
    /// left with what was read) when the text is empty or not readable.
    template <class T>
    bool read(const QString& xml, T* vo)
    {
        if (xml.isEmpty() || !vo)
            return false;
        struct soap* ctx = context();
        const std::string bytes = xml.toUtf8().toStdString();
        std::istringstream in(bytes);
        ctx->is = &in;
        const bool ok = soap_begin_recv(ctx) == SOAP_OK && vo->soap_in(ctx, nullptr, nullptr) != nullptr
                        && soap_end_recv(ctx) == SOAP_OK;
        ctx->is = nullptr;
        return ok;
    }

private:
    const qk::soap::ServiceDescription& (*m_service)();
    struct soap* m_read = nullptr;
};

} // namespace qk::standin
