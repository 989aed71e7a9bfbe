#include "calls/CallSupport.h"

#include "convert/RecordText.h"
#include "convert/ResumeFiles.h"
#include "data/center/CallSettings.h"

namespace qk::calls {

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
