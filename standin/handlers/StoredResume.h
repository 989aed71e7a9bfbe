#pragma once
// A resume answer completed from the whole resume kept with its row
// (resume.vo_xml): what a client stored through an import, an edit or the
// synchronisation, or what the seed wrote by hand. The row's own columns
// stay in charge of the headline and of who may see the contact details;
// the stored resume adds the sections, the expectations, the attachments
// and pictures, and the person's further data.
//
// The stored XML is read into an object of the answer's own class, in the
// handler file's XmlStore context (element names only, so what one service
// wrote reads back under another).

#include <QString>

#include "standin/HandlerSupport.h"
#include "standin/VoXml.h"

namespace qk::standin {

/// The stored XML of a resume row; empty when it has none.
inline QString storedResumeXml(const QString& resumeId)
{
    return scalar(QStringLiteral("SELECT vo_xml FROM resume WHERE id = ?"), {resumeId}).toString();
}

/// Adds the stored parts to an answer whose headline the row filled.
/// `contactVisible`: the viewer may see the person's contact, street
/// address and identity number (the answer's own mobile phone and e-mail
/// are the row's business and left alone); without it only the kind of an
/// identity document the person has a number of comes along.
/// `summaryOnly`: just the highest education, the latest job and the
/// person's districts, as a list row shows them. Returns whether a stored
/// resume was read.
template <class Vo>
bool addStoredResume(XmlStore& store, Vo* answer, const QString& xml, bool contactVisible,
                     Vo* (*make)(struct soap*, int), bool summaryOnly = false)
{
    if (!answer || xml.isEmpty())
        return false;
    Vo* stored = make(store.context(), -1);
    if (!store.read(xml, stored))
        return false;
    if (summaryOnly) {
        if (stored->educationalExperienceVo)
            answer->educationalExperienceVo = stored->educationalExperienceVo;
        else if (stored->__sizeeducationalExperiences > 0)
            answer->educationalExperienceVo = stored->educationalExperiences[0];
        if (stored->workExperienceVo)
            answer->workExperienceVo = stored->workExperienceVo;
        else if (stored->__sizeworkExperiences > 0)
            answer->workExperienceVo = stored->workExperiences[0];
        // Where the person lives and is registered, as a row shows them
        // and the search conditions read them.
        if (answer->jobSeekerVo && stored->jobSeekerVo) {
            if (stored->jobSeekerVo->nowAddress)
                answer->jobSeekerVo->nowAddress = stored->jobSeekerVo->nowAddress;
            if (stored->jobSeekerVo->householdRegistrationIn)
                answer->jobSeekerVo->householdRegistrationIn = stored->jobSeekerVo->householdRegistrationIn;
        }
        return true;
    }

#define QK_STORED(field)                                                                                               \
    if (stored->field)                                                                                                 \
    answer->field = stored->field
#define QK_STORED_LIST(field)                                                                                          \
    if (stored->__size##field > 0) {                                                                                   \
        answer->__size##field = stored->__size##field;                                                                 \
        answer->field = stored->field;                                                                                 \
    }
    QK_STORED_LIST(appendixVos);
    if constexpr (detail::Has_resumeImages<Vo>::value) {
        QK_STORED_LIST(resumeImages);
    }
    QK_STORED_LIST(certificates);
    // The stored resume's own entries, none included: an entry the row or
    // the seed's profile made up never comes back after it was removed.
    answer->__sizeeducationalExperiences = stored->__sizeeducationalExperiences;
    answer->educationalExperiences = stored->educationalExperiences;
    if (stored->__sizeeducationalExperiences == 0 && !stored->educationalExperienceVo)
        answer->educationalExperienceVo = nullptr;
    answer->__sizeworkExperiences = stored->__sizeworkExperiences;
    answer->workExperiences = stored->workExperiences;
    if (stored->__sizeworkExperiences == 0 && !stored->workExperienceVo)
        answer->workExperienceVo = nullptr;
    QK_STORED_LIST(projectExperiences);
    QK_STORED_LIST(trainExperiences);
    QK_STORED_LIST(languageSkills);
    QK_STORED_LIST(skills);
    QK_STORED_LIST(others);
    QK_STORED_LIST(expectIndustrys);
    QK_STORED_LIST(expectLocations);
    QK_STORED_LIST(expectProfessionals);
    QK_STORED(educationalExperienceVo);
    QK_STORED(workExperienceVo);
    QK_STORED(photoPath);
    QK_STORED(hasPhoto);
    QK_STORED(filePath);
    QK_STORED(dutyTime);
    QK_STORED(salaryExpectations);
    QK_STORED(workKind);
    QK_STORED(resumeNo);
    QK_STORED(jobStatus);
    // Not every service's resume carries where it came from.
    if constexpr (detail::Has_isShareResume<Vo>::value)
        QK_STORED(isShareResume);
    if constexpr (detail::Has_webFrom<Vo>::value)
        QK_STORED(webFrom);
    if constexpr (detail::Has_webResumeId<Vo>::value)
        QK_STORED(webResumeId);
#undef QK_STORED
#undef QK_STORED_LIST

    // The highest education and the latest job stand on their own too.
    if (!answer->educationalExperienceVo && answer->__sizeeducationalExperiences > 0)
        answer->educationalExperienceVo = answer->educationalExperiences[0];
    if (!answer->workExperienceVo && answer->__sizeworkExperiences > 0)
        answer->workExperienceVo = answer->workExperiences[0];

    auto* js = answer->jobSeekerVo;
    const auto* from = stored->jobSeekerVo;
    if (js && from) {
#define QK_PERSON(field)                                                                                               \
    if (from->field)                                                                                                   \
    js->field = from->field
        QK_PERSON(gender);
        QK_PERSON(nowAddress);
        QK_PERSON(householdRegistrationIn);
        QK_PERSON(married);
        QK_PERSON(politicalIdentity);
        QK_PERSON(nation);
        QK_PERSON(homepage);
        QK_PERSON(postCode);
        QK_PERSON(high);
        QK_PERSON(photoPath);
        if (contactVisible) {
            QK_PERSON(certKind);
            QK_PERSON(certNo);
            QK_PERSON(address);
        } else if (from->certNo && *from->certNo) {
            QK_PERSON(certKind);
        }
#undef QK_PERSON
        codeGender(store.context(), js);
    }
    return true;
}

} // namespace qk::standin
