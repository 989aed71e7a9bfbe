#pragma once
// The HR user's company and welfare labels, both directions. The company's
// label list is moved by the call layer, never by these.

#include "convert/AccountRecords.h"
#include "convert/PositionRecords.h"
#include "convert/RecordText.h"
#include "convert/SendText.h"

#define QK_COMPANY_TEXTS(X)                                                                   \
    X(id) X(ofIndustry) X(industryKind) X(companyProperty) X(companyScale) X(companyName)    \
    X(companyProfile) X(homepage) X(companyTelephone) X(address) X(postCode) X(linkman)      \
    X(ofMobilePhone) X(ofTelephone) X(ofEmail) X(authentication) X(companyMap)               \
    X(companyLogo) X(businessLic)

#define QK_LABEL_TEXTS(X) X(createType) X(delFlag) X(detail) X(id) X(isSelected) X(name) X(type)

#define QK_TO_RECORD(field) r.field = toRecordText(vo->field);
#define QK_TO_REQUEST(field) vo->field = toRequestText(r.field);

template <class Vo>
bool convertCompanyVoToRecord(CompanyRecord& r, const Vo* vo)
{
    QK_COMPANY_TEXTS(QK_TO_RECORD)
    return true;
}

template <class Vo>
bool convertRecordToCompanyVo(CompanyRecord& r, Vo* vo)
{
    QK_COMPANY_TEXTS(QK_TO_REQUEST)
    return true;
}

template <class Vo>
bool convertLabelVoToRecord(LabelRecord& r, const Vo* vo)
{
    QK_LABEL_TEXTS(QK_TO_RECORD)
    return true;
}

template <class Vo>
bool convertRecordToLabelVo(LabelRecord& r, Vo* vo)
{
    QK_LABEL_TEXTS(QK_TO_REQUEST)
    return true;
}

#undef QK_TO_RECORD
#undef QK_TO_REQUEST
#undef QK_COMPANY_TEXTS
#undef QK_LABEL_TEXTS
