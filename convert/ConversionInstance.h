#pragma once
// A service's named instance of a conversion template, declared in the
// service's own namespace, one line each:
//   QK_TO_RECORD_INSTANCE(UserInfoService, convertCompanyVoToRecord, CompanyRecord, ns8__CompanyVo)
//   QK_TO_REQUEST_INSTANCE(UserInfoService, convertRecordToCompanyVo, CompanyRecord, ns8__CompanyVo)
// The line compiles the template against the generated class, so a class
// that lacks an element the conversion moves fails the build, not a call.
// Callers may use either name: for the service's class the instance is the
// better match, for any other class the template is chosen.

#define QK_TO_RECORD_INSTANCE(Namespace, Function, Record, VoClass)                                                    \
    namespace Namespace {                                                                                              \
    inline bool Function(Record& record, const VoClass* vo)                                                            \
    {                                                                                                                  \
        return ::Function(record, vo);                                                                                 \
    }                                                                                                                  \
    }
#define QK_TO_REQUEST_INSTANCE(Namespace, Function, Record, VoClass)                                                   \
    namespace Namespace {                                                                                              \
    inline bool Function(Record& record, VoClass* vo)                                                                  \
    {                                                                                                                  \
        return ::Function(record, vo);                                                                                 \
    }                                                                                                                  \
    }
