#pragma once
#include <QVector>

#include <string>

struct AbilityModelRecord;

// What the data center needs of the assessment-model service's calls.
class VdManagerCalls
{
public:
    virtual ~VdManagerCalls() = default;

    // The company's ability models, appended in answer order.
    virtual bool getModelListByCompanyId(const std::string& companyId, QVector<AbilityModelRecord>& models) = 0;
};
