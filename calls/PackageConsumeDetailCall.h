#pragma once
// Calls of the package consumption service (endpoint setting
// "PackageConsumeDetailService").

#include "calls/CallSupport.h"
#include "data/center/PackageConsumeDetailCalls.h"

class PackageConsumeDetailCall : public PackageConsumeDetailCalls
{
public:
    explicit PackageConsumeDetailCall(const qk::calls::CallContext& context) : m_context(context) {}

    bool isExportExcelService(const std::string& hrId) override;
    bool isVipResumeService(const std::string& hrId) override;
    bool isEvaluation(const std::string& hrId) override;
    bool getPackageConsumeToResume();

private:
    const qk::calls::CallContext& m_context;
};
