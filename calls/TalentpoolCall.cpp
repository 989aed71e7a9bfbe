#include "calls/TalentpoolCall.h"

#include "TalentpoolServiceClient.h"
#include "convert/Records.h"
#include "convert/TalentpoolServiceConvert.h"
#include "data/SharedHelpers.h"

using namespace TalentpoolService;
using qk::soapText;
using qk::calls::RequestList;

namespace {

constexpr char kEndpointKey[] = "TalentpoolService";
using Proxy = TalentpoolServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;

int orZero(const int* value)
{
    return value ? *value : 0;
}

/// One value object per record of a resume's part list, in list order,
/// built by the part's request converter on the (private) records.
template <class Vo, class Record, class Convert>
void sendPart(std::vector<Record>& records, RequestList<Vo>& list, int& size, Vo**& array, Convert convert)
{
    for (Record& r : records)
        convert(r, list.add());
    size = list.size();
    array = list.data();
}

/// The talent pool's request form of a resume: its own texts, the person
/// and the eleven part lists, pointing into a private copy of the record.
/// Attachments, pictures and practice in school stay out.
class ImportedResumeRequest
{
public:
    explicit ImportedResumeRequest(const ResumeRecord& resume) : m_copy(resume)
    {
        convertRecordToResumeVo(m_copy, &vo);
        vo.template_ = soapText(m_template);
        convertRecordToJobSeekerVo(m_copy.jobSeekerVo, &m_person);
        vo.jobSeekerVo = &m_person;
        sendPart(m_copy.workExperiences, m_work, vo.__sizeworkExperiences, vo.workExperiences,
                 convertRecordToWorkExperienceVo<ns10__WorkExperienceVo>);
        sendPart(m_copy.projectExperiences, m_projects, vo.__sizeprojectExperiences, vo.projectExperiences,
                 convertRecordToProjectExperienceVo<ns10__ProjectExperienceVo>);
        sendPart(m_copy.educationalExperiences, m_education, vo.__sizeeducationalExperiences, vo.educationalExperiences,
                 convertRecordToEducationalExperienceVo<ns10__EducationalExperienceVo>);
        sendPart(m_copy.languageSkills, m_languages, vo.__sizelanguageSkills, vo.languageSkills,
                 convertRecordToLanguageSkillVo<ns10__LanguageSkillVo>);
        sendPart(m_copy.trainExperiences, m_training, vo.__sizetrainExperiences, vo.trainExperiences,
                 convertRecordToTrainExperienceVo<ns10__TrainExperienceVo>);
        sendPart(m_copy.skills, m_skills, vo.__sizeskills, vo.skills, convertRecordToSkillVo<ns10__SkillVo>);
        sendPart(m_copy.others, m_others, vo.__sizeothers, vo.others, convertRecordToOtherVo<ns10__OtherVo>);
        sendPart(m_copy.certificates, m_certificates, vo.__sizecertificates, vo.certificates,
                 convertRecordToCertificateVo<ns10__CertificateVo>);
        sendPart(m_copy.expectIndustrys, m_industries, vo.__sizeexpectIndustrys, vo.expectIndustrys,
                 convertRecordToExpectIndustryVo<ns10__ExpectIndustryVo>);
        sendPart(m_copy.expectLocations, m_locations, vo.__sizeexpectLocations, vo.expectLocations,
                 convertRecordToExpectLocationsVo<ns10__ExpectLocationsVo>);
        sendPart(m_copy.expectProfessionals, m_professions, vo.__sizeexpectProfessionals, vo.expectProfessionals,
                 convertRecordToExpectProfessionalVo<ns10__ExpectProfessionalVo>);
    }
    ImportedResumeRequest(const ImportedResumeRequest&) = delete;
    ImportedResumeRequest& operator=(const ImportedResumeRequest&) = delete;

    ns10__ResumeVo vo;

private:
    ResumeRecord m_copy;
    std::string m_template = "3"; // the import form of a resume
    ns10__JobSeekerVo m_person;
    RequestList<ns10__WorkExperienceVo> m_work;
    RequestList<ns10__ProjectExperienceVo> m_projects;
    RequestList<ns10__EducationalExperienceVo> m_education;
    RequestList<ns10__LanguageSkillVo> m_languages;
    RequestList<ns10__TrainExperienceVo> m_training;
    RequestList<ns10__SkillVo> m_skills;
    RequestList<ns10__OtherVo> m_others;
    RequestList<ns10__CertificateVo> m_certificates;
    RequestList<ns10__ExpectIndustryVo> m_industries;
    RequestList<ns10__ExpectLocationsVo> m_locations;
    RequestList<ns10__ExpectProfessionalVo> m_professions;
};

/// An import answer's file into a result record: the file's own fields,
/// its resume and its relation id when the answer has them.
void readImportedFile(ImportResumeResultRecord& r, const ns10__ImportResumeRecordVo* vo)
{
    convertImportResumeRecordVoToRecord(r, vo);
    if (vo->resumeVo)
        convertResumeVoToRecord(r.resumeVo, vo->resumeVo);
    if (vo->tprId)
        r.tprId = vo->tprId;
}

} // namespace

// --- catalogues and the automatic import -------------------------------------

bool TalentpoolCall::deleteAutoImportResumeCatalog(const std::string& hrId, const std::string& catalogId)
{
    _ns1__deleteAutoImportResumeCatalog req;
    req.hrId = soapText(hrId);
    req.catalogId = soapText(catalogId);
    return Call(m_context).flag(&Proxy::deleteAutoImportResumeCatalog, req);
}

bool TalentpoolCall::saveAutoImportResumeCatalogVo(const std::string& hrId, bool autoImport,
                                                   const std::string& defaultCatalog,
                                                   const QVector<TalentCatalogRecord>& catalogs)
{
    std::string flag = autoImport ? "1" : "0";
    std::string defaultCopy = defaultCatalog;
    QVector<TalentCatalogRecord> copy = catalogs;
    RequestList<ns16__TalentCatalogVo> list;
    for (TalentCatalogRecord& r : copy) {
        ns16__TalentCatalogVo* vo = list.add();
        convertRecordToTalentCatalogVo(r, vo);
        vo->localPath = toRequestText(r.localPath);
    }
    ns16__HrAutoImportResumeCatalogVo vo;
    vo.autoImportFlag = soapText(flag);
    vo.defaultCatalog = toRequestText(defaultCopy);
    vo.hrId = soapText(hrId);
    vo.__sizetalentCatalogVos = list.size();
    vo.talentCatalogVos = list.data();
    _ns1__saveAutoImportResumeCatalogVo req;
    req.vo = &vo;
    return Call(m_context).flag(&Proxy::saveAutoImportResumeCatalogVo, req);
}

bool TalentpoolCall::getAutoImportResumeCatalogVo(const std::string& hrId, bool& autoImport,
                                                  std::string& defaultCatalog, QVector<TalentCatalogRecord>& catalogs)
{
    _ns1__getAutoImportResumeCatalogVo req;
    req.hrId = soapText(hrId);
    return Call(m_context).present(&Proxy::getAutoImportResumeCatalogVo, req,
                                   [&](const ns16__HrAutoImportResumeCatalogVo* vo) {
                                       // Only "1" switches the import on.
                                       autoImport = vo->autoImportFlag && std::string(vo->autoImportFlag) == "1";
                                       if (vo->defaultCatalog)
                                           defaultCatalog = toRecordText(vo->defaultCatalog);
                                       for (const ns16__TalentCatalogVo* c :
                                            qk::calls::entries(vo->__sizetalentCatalogVos, vo->talentCatalogVos)) {
                                           TalentCatalogRecord r;
                                           convertTalentCatalogVoToRecord(r, c);
                                           if (c->localPath)
                                               r.localPath = toRecordPathText(c->localPath);
                                           catalogs.append(std::move(r));
                                       }
                                   });
}

bool TalentpoolCall::createTalentCatalog(const TalentCatalogRecord& catalog)
{
    TalentCatalogRecord copy = catalog;
    ns16__TalentCatalogVo vo;
    convertRecordToTalentCatalogVo(copy, &vo);
    _ns1__createTalentCatalog req;
    req.talentCatalogVo = &vo;
    return Call(m_context).flag(&Proxy::createTalentCatalog, req);
}

bool TalentpoolCall::deleteTalentCatalogById(const std::string& hrId, const std::string& catalogId)
{
    bool withContent = true;
    _ns1__deleteTalentCatalogById req;
    req.hrId = soapText(hrId);
    req.catalogId = soapText(catalogId);
    req.flag = &withContent;
    return Call(m_context).flag(&Proxy::deleteTalentCatalogById, req);
}

bool TalentpoolCall::getTalentCatalogFlag()
{
    _ns1__getTalentCatalogFlag req;
    return Call(m_context).ok(&Proxy::getTalentCatalogFlag, req);
}

// --- resumes in catalogues -------------------------------------------------------

bool TalentpoolCall::findTalentPoolResume(const std::string& hrId, const std::string& resId)
{
    _ns1__findTalentPoolResume req;
    req.hrId = soapText(hrId);
    req.resId = soapText(resId);
    return Call(m_context).flag(&Proxy::findTalentPoolResume, req);
}

bool TalentpoolCall::deleteResumes(const std::string& hrId, const std::string& resIds, const std::string& cliId)
{
    _ns1__deleteResumes req;
    req.hrId = soapText(hrId);
    req.resIds = soapText(resIds);
    req.cliId = soapText(cliId);
    return Call(m_context).flag(&Proxy::deleteResumes, req);
}

bool TalentpoolCall::moveResumes(const std::string& hrId, const std::string& resIds, const std::string& targetCatalogId)
{
    _ns1__moveResumes req;
    req.hrId = soapText(hrId);
    req.resIds = soapText(resIds);
    req.targetCatalogId = soapText(targetCatalogId);
    return Call(m_context).flag(&Proxy::moveResumes, req);
}

bool TalentpoolCall::existResumes()
{
    _ns1__existResumes req;
    return Call(m_context).ok(&Proxy::existResumes, req);
}

bool TalentpoolCall::saveToTalentPool()
{
    _ns1__saveToTalentPool req;
    return Call(m_context).ok(&Proxy::saveToTalentPool, req);
}

bool TalentpoolCall::searchShareTalentpoolResumes()
{
    _ns1__searchShareTalentpoolResumes req;
    return Call(m_context).ok(&Proxy::searchShareTalentpoolResumes, req);
}

// --- resume import -------------------------------------------------------------------

bool TalentpoolCall::importResumeCatalog(const std::string& hrId, const std::string& catalogId,
                                         const std::string& filePath, const std::string& cliId, ImportJobRecord& batch,
                                         int files)
{
    _ns1__importResumeCatalog req;
    req.hrId = soapText(hrId);
    req.id = soapText(catalogId);
    req.filePath = soapText(filePath);
    req.cliId = soapText(cliId);
    Call call(m_context);
    // The server reads every file before it answers (a word-processor file
    // through a conversion of up to a few minutes): the answer is waited
    // for that long, never less than the settings allow.
    qk::soap::allowLongerCall(&*call, importAnswerSeconds(files));
    return call.present(&Proxy::importResumeCatalog, req, [&](const ns10__ImportResumeResultVo* vo) {
        batch.count = orZero(vo->count);
        batch.currentImportNum = orZero(vo->currentImportNum);
        batch.failNum = orZero(vo->failNum);
        batch.successNum = orZero(vo->successNum);
        batch.maxImportNum = orZero(vo->maxImportNum);
        batch.repeatCount = orZero(vo->repeatCount);
        batch.length = orZero(vo->length);
        batch.flag = toRecordBool(vo->flag);
        for (const ns10__ImportResumeRecordVo* file :
             qk::calls::entries(vo->__sizeresumeRecordVos, vo->resumeRecordVos)) {
            ImportResumeResultRecord r;
            readImportedFile(r, file);
            // The batch id comes with the files: an answer without any keeps the old one.
            if (vo->irId)
                batch.irId = vo->irId;
            r.importTime = qk::toStdString(currentDateTimeString());
            r.resumeVo.collectDate = qk::toStdString(currentDateTimeString());
            batch.resumeRecordVos.push_back(std::move(r));
        }
    });
}

bool TalentpoolCall::saveResumeByImport(const std::string& hrId, const std::string& tcId, const std::string& relId,
                                        const std::string& irId, ImportResumeResultRecord& result)
{
    ImportedResumeRequest resume(result.resumeVo);
    _ns1__saveResumeByImport req;
    req.resumeVo = &resume.vo;
    req.hrId = soapText(hrId);
    req.tcId = soapText(tcId);
    req.relId = soapText(relId);
    req.irId = soapText(irId);
    return Call(m_context).present(&Proxy::saveResumeByImport, req,
                                   [&](const ns10__ImportResumeRecordVo* vo) { readImportedFile(result, vo); });
}

bool TalentpoolCall::saveImportFailureRecord(const QVector<ImportFailureRecord>& records)
{
    QVector<ImportFailureRecord> copy = records;
    RequestList<ns16__ImportFailureRecordVo> list;
    for (ImportFailureRecord& r : copy)
        convertRecordToImportFailureRecordVo(r, list.add());
    _ns1__saveImportFailureRecord req;
    req.__sizevo = list.size();
    req.vo = list.data();
    return Call(m_context).flag(&Proxy::saveImportFailureRecord, req);
}

bool TalentpoolCall::getImportFailureRecordToHr(const std::string& hrId, const std::string& resumeName,
                                                const std::string& startTime, const std::string& endTime,
                                                const std::string& status, QVector<ImportFailureRecord>& records)
{
    std::string name = resumeName;
    _ns1__getImportFailureRecordToHr req;
    req.hrId = soapText(hrId);
    req.resumeName = toRequestText(name);
    req.startTime = soapText(startTime);
    req.endTime = soapText(endTime);
    req.status = soapText(status);
    return Call(m_context).list(&Proxy::getImportFailureRecordToHr, req, records,
                                convertImportFailureRecordVoToRecord<ns16__ImportFailureRecordVo>);
}

// --- applicant logs, comments and entry records ---------------------------------------

bool TalentpoolCall::findApplicantLogByTprId(const std::string& tprId, QVector<ApplicantLogRecord>& logs)
{
    _ns1__findApplicantLogByTprId req;
    req.tprId = soapText(tprId);
    const auto toRecord = [](ApplicantLogRecord& r, const ns11__ApplicantLogVo* vo) {
        convertApplicantLogVoToRecord(r, vo);
        if (vo->position)
            r.position = toRecordText(vo->position);
    };
    return Call(m_context).list(&Proxy::findApplicantLogByTprId, req, logs, toRecord);
}

bool TalentpoolCall::saveCommentResume()
{
    _ns1__saveCommentResume req;
    return Call(m_context).ok(&Proxy::saveCommentResume, req);
}

bool TalentpoolCall::getCommentResume()
{
    _ns1__getCommentResume req;
    return Call(m_context).ok(&Proxy::getCommentResume, req);
}

bool TalentpoolCall::queryInauguralRecord()
{
    _ns1__queryInauguralRecord req;
    return Call(m_context).ok(&Proxy::queryInauguralRecord, req);
}

bool TalentpoolCall::saveInauguralRecord()
{
    _ns1__saveInauguralRecord req;
    return Call(m_context).ok(&Proxy::saveInauguralRecord, req);
}

bool TalentpoolCall::queryInauguralHistoryRecordVo()
{
    _ns1__queryInauguralHistoryRecordVo req;
    return Call(m_context).ok(&Proxy::queryInauguralHistoryRecordVo, req);
}

bool TalentpoolCall::updateIsLocked()
{
    _ns1__updateIsLocked req;
    return Call(m_context).ok(&Proxy::updateIsLocked, req);
}
