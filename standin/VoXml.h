#pragma once
// Value objects kept as XML in the stand-in's database (a saved search
// condition, a position as the client last sent it) and read back into
// answers. Reading compares element names only, so what was written under
// one platform domain reads back under another, and seed scripts may
// write the XML by hand without namespaces.
//
// Objects read back live in a context of the handler file's own
// (XmlStore::context()), because the request's context is done reading;
// each serving thread has its own. A handler calls startRequest() before
// it reads: a thread serves one request at a time and sends its answer
// before it takes the next, so what its previous request read is gone by
// then.

#include <QRegularExpression>
#include <QString>

#include <sstream>
#include <string>
#include <unordered_map>

#include "soap/common/Binding.h"
#include "stdsoap2.h"

namespace qk::standin {

class XmlStore
{
public:
    explicit XmlStore(const qk::soap::ServiceDescription& (*service)()) : m_service(service) {}
    XmlStore(const XmlStore&) = delete;
    XmlStore& operator=(const XmlStore&) = delete;

    /// The context that read-back objects are made in (the calling
    /// thread's).
    struct soap* context()
    {
        struct soap*& ctx = threadContexts().map[this];
        if (!ctx) {
            ctx = soap_new1(SOAP_C_UTFSTRING | SOAP_XML_IGNORENS);
            qk::soap::prepareBinding(ctx, m_service());
        }
        return ctx;
    }

    /// Frees what earlier requests of the calling thread read back.
    void startRequest()
    {
        auto it = threadContexts().map.find(this);
        if (it != threadContexts().map.end() && it->second) {
            soap_destroy(it->second);
            soap_end(it->second);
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
        // Element names without their prefixes: the runtime, ignoring
        // namespaces, would take any prefixed element the class does not
        // know (one another service's class has) for an envelope element
        // and refuse the whole object; an unprefixed one it skips.
        static const QRegularExpression prefix(QStringLiteral("<(/?)[A-Za-z_][A-Za-z0-9_.-]*:"));
        QString plain = xml;
        plain.replace(prefix, QStringLiteral("<\\1"));
        const std::string bytes = plain.toUtf8().toStdString();
        std::istringstream in(bytes);
        ctx->is = &in;
        const bool ok = soap_begin_recv(ctx) == SOAP_OK && vo->soap_in(ctx, nullptr, nullptr) != nullptr
                        && soap_end_recv(ctx) == SOAP_OK;
        ctx->is = nullptr;
        return ok;
    }

private:
    // The read contexts of one thread, freed when the thread ends.
    struct Contexts
    {
        std::unordered_map<const XmlStore*, struct soap*> map;
        ~Contexts()
        {
            for (auto& entry : map) {
                if (entry.second) {
                    soap_destroy(entry.second);
                    soap_end(entry.second);
                    soap_free(entry.second);
                }
            }
        }
    };
    static Contexts& threadContexts()
    {
        thread_local Contexts contexts;
        return contexts;
    }

    const qk::soap::ServiceDescription& (*m_service)();
};

} // namespace qk::standin
