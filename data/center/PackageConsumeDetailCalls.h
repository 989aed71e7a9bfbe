#pragma once
// The package consumption service's calls as the data center uses them:
// which service packages the account may use. Each is the answer flag.

#include <string>

class PackageConsumeDetailCalls
{
public:
    virtual ~PackageConsumeDetailCalls() = default;

    // hrId: the data owner's id.
    virtual bool isExportExcelService(const std::string& hrId) = 0;
    virtual bool isVipResumeService(const std::string& hrId) = 0;
    virtual bool isEvaluation(const std::string& hrId) = 0;
};
