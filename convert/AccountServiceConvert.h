#pragma once
// The account service's conversions (its own lower-camel classes): the user
// answered at login, the user and client sent at registration, login and
// password change, and the service error of a registration.

#include "AccountServiceH.h"
#include "convert/ConversionInstance.h"
#include "convert/UserConvert.h"

QK_TO_RECORD_INSTANCE(AccountService, convertUserInfoVoToRecord, UserInfoRecord, ns1__userInfoVo)
QK_TO_RECORD_INSTANCE(AccountService, convertUserVoToRecord, UserRecord, ns1__userVo)
QK_TO_REQUEST_INSTANCE(AccountService, convertRecordToUserInfoVo, UserInfoRecord, ns1__userInfoVo)
QK_TO_REQUEST_INSTANCE(AccountService, convertRecordToUserVo, UserRecord, ns1__userVo)
QK_TO_REQUEST_INSTANCE(AccountService, convertRecordToClientVo, ClientInfoRecord, ns1__clientVo)
QK_TO_RECORD_INSTANCE(AccountService, convertSoapExceptionToRecord, SoapExceptionRecord, ns1__soapException)
