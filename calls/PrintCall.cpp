#include "calls/PrintCall.h"

#include "PrintServiceClient.h"
#include "data/SharedHelpers.h"
#include "data/center/CallFileStore.h"

using namespace PrintService;
using qk::soapText;

namespace {

constexpr char kEndpointKey[] = "PrintService";
using Proxy = PrintServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;

} // namespace

bool PrintCall::getPrintDocument(const std::string& resumeIds, QVector<QString>& paths, bool* answered, bool* unstored)
{
    _ns1__getPrintDocument req;
    req.resIds = soapText(resumeIds);
    QString stored;
    bool came = false;
    const bool present = Call(m_context).present(&Proxy::getPrintDocument, req, [&](const ns4__ResumeVo* resume) {
        const xsd__base64Binary* document = resume->printDocument;
        if (!document || !document->__ptr || document->__size <= 0 || !m_context.files)
            return;
        came = true;
        // A name of our own for every document, so no print overwrites another.
        const QString name = createUuidString();
        if (m_context.files->saveFile(reinterpret_cast<const char*>(document->__ptr), document->__size, name,
                                      SavedPrintDocument))
            stored = m_context.files->getFilePath(name);
    });
    if (answered)
        *answered = present;
    if (unstored)
        *unstored = present && came && stored.isEmpty();
    if (stored.isEmpty())
        return false;
    paths.append(stored);
    return true;
}
