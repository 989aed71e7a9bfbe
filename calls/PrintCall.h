#pragma once
// Calls of the print service (endpoint setting "PrintService").

#include "calls/CallSupport.h"
#include "data/center/PrintCalls.h"

class PrintCall : public PrintCalls
{
public:
    explicit PrintCall(const qk::calls::CallContext& context) : m_context(context) {}

    bool getPrintDocument(const std::string& resumeIds, QVector<QString>& paths, bool* answered,
                          bool* unstored = nullptr) override;

private:
    const qk::calls::CallContext& m_context;
};
