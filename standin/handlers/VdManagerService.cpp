// Stand-in assessment-model service: the ability models of a company
// (sql/51_workbench.sql), for users of that company.

#include "VdManagerServiceServer.h"
#include "standin/HandlerSupport.h"

QK_STANDIN_SERVICE(VdManagerService::VdManagerSoap11BindingService, VdManagerService::serviceDescription,
                   "/services/VdManagerService.VdManagerHttpSoap11Endpoint/")

namespace VdManagerService {

using namespace qk::standin;

// The company is named by its id on the assessment site (what the user
// information service's getQkCompanyId gives) or by its own id. A request
// whose user-name header names a user of another company gets no models.
int VdManagerSoap11BindingService::getModelListByCompanyId(_ns2__getModelListByCompanyId* req,
                                                           _ns2__getModelListByCompanyIdResponse& resp)
{
    const QString named = toQString(req ? req->companyId : nullptr);
    const QString mapped =
        scalar(QStringLiteral("SELECT company_id FROM company_platform WHERE qk_company_id = ?"), {named}).toString();
    const QString company = mapped.isEmpty() ? named : mapped;
    const QString user = requestHrId(this);
    if (company.isEmpty() || user.isEmpty() || companyOfHr(user) != company)
        return SOAP_OK;
    resp.__sizemodelInfoList = collect<ns3__AbilityModelVo>(
        this,
        QStringLiteral("SELECT id, model_name, company_id, position_id, detail FROM ability_model "
                       "WHERE company_id = ? ORDER BY sort_no, id"),
        {company}, &resp.modelInfoList, [this](const QSqlQuery& q) {
            auto* m = soap_new_ns3__AbilityModelVo(this);
            m->modelId = dupOrNull(this, q.value(0));
            m->modelName = dupOrNull(this, q.value(1));
            m->companyId = dupOrNull(this, q.value(2));
            m->positionId = dupOrNull(this, q.value(3));
            m->detail = dupOrNull(this, q.value(4));
            return m;
        });
    return SOAP_OK;
}

} // namespace VdManagerService
