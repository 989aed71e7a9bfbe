#pragma once
// The HR user's company, welfare labels and contact persons, both
// directions. The label lists of a company or a position are moved by the
// call layer, one label at a time, never by these.

#include "convert/AccountRecords.h"
#include "convert/ConvertFields.h"
#include "convert/PositionRecords.h"

// clang-format off
#define QK_COMPANY_TEXTS(X)                                                                   \
    X(id) X(ofIndustry) X(industryKind) X(companyProperty) X(companyScale) X(companyName)    \
    X(companyProfile) X(homepage) X(companyTelephone) X(address) X(postCode) X(linkman)      \
    X(ofMobilePhone) X(ofTelephone) X(ofEmail) X(authentication) X(companyMap)               \
    X(companyLogo) X(businessLic)

#define QK_LABEL_TEXTS(X) X(createType) X(delFlag) X(detail) X(id) X(isSelected) X(name) X(type)

#define QK_CONTACT_TEXTS(X) X(id) X(hrId) X(name) X(gender) X(mobile) X(telephone) X(email) X(qq) X(msn) X(address)
// clang-format on

template <class Vo>
bool convertCompanyVoToRecord(CompanyRecord& r, const Vo* vo)
{
    QK_COMPANY_TEXTS(QK_TEXT_TO_RECORD)
    return true;
}

template <class Vo>
bool convertRecordToCompanyVo(CompanyRecord& r, Vo* vo)
{
    QK_COMPANY_TEXTS(QK_TEXT_TO_REQUEST)
    return true;
}

template <class Vo>
bool convertLabelVoToRecord(LabelRecord& r, const Vo* vo)
{
    QK_LABEL_TEXTS(QK_TEXT_TO_RECORD)
    return true;
}

template <class Vo>
bool convertRecordToLabelVo(LabelRecord& r, Vo* vo)
{
    QK_LABEL_TEXTS(QK_TEXT_TO_REQUEST)
    return true;
}

template <class Vo>
bool convertContactPersonVoToRecord(ContactPersonRecord& r, const Vo* vo)
{
    QK_CONTACT_TEXTS(QK_TEXT_TO_RECORD)
    return true;
}

template <class Vo>
bool convertRecordToContactPersonVo(ContactPersonRecord& r, Vo* vo)
{
    QK_CONTACT_TEXTS(QK_TEXT_TO_REQUEST)
    return true;
}

#undef QK_COMPANY_TEXTS
#undef QK_LABEL_TEXTS
#undef QK_CONTACT_TEXTS
