#pragma once
// The user information service's conversions: its HR resume (with the resume
// parts), the company and its welfare labels, users sent at login and save,
// the resume exchange, system notices, credit transactions, friends' new
// positions and the service error of a save.

#include "UserInfoServiceH.h"
#include "convert/CompanyConvert.h"
#include "convert/ConversionInstance.h"
#include "convert/NoticeConvert.h"
#include "convert/UserConvert.h"
#include "convert/UserInfoResumeConvert.h"

QK_TO_RECORD_INSTANCE(UserInfoService, convertCompanyVoToRecord, CompanyRecord, ns8__CompanyVo)
QK_TO_REQUEST_INSTANCE(UserInfoService, convertRecordToCompanyVo, CompanyRecord, ns8__CompanyVo)
QK_TO_RECORD_INSTANCE(UserInfoService, convertLabelVoToRecord, LabelRecord, ns4__LabelVo)
QK_TO_REQUEST_INSTANCE(UserInfoService, convertRecordToLabelVo, LabelRecord, ns4__LabelVo)
QK_TO_REQUEST_INSTANCE(UserInfoService, convertRecordToUserInfoVo, UserInfoRecord, ns4__UserInfoVo)
QK_TO_REQUEST_INSTANCE(UserInfoService, convertRecordToUserVo, UserRecord, ns4__UserVo)
QK_TO_REQUEST_INSTANCE(UserInfoService, convertRecordToExcangeResumeParameterVo, ExcangeResumeParameterRecord,
                       ns4__ExcangeResumeParameterVo)
QK_TO_RECORD_INSTANCE(UserInfoService, convertExchangeResumeVoToRecord, ExchangeResumeRecord, ns4__ExchangeResumeVo)
QK_TO_RECORD_INSTANCE(UserInfoService, convertReceiveMessageVoToRecord, ReceiveMessageRecord, ns4__ReceiveMessageVo)
QK_TO_RECORD_INSTANCE(UserInfoService, convertTransactionDetailVoToRecord, TransactionDetailRecord,
                      ns4__TransactionDetailVo)
QK_TO_RECORD_INSTANCE(UserInfoService, convertFriendNewPositionMessageVoToRecord, FriendNewPositionMessageRecord,
                      ns12__FriendNewPositionMessageVo)
QK_TO_RECORD_INSTANCE(UserInfoService, convertSoapExceptionToRecord, SoapExceptionRecord, ns6__SoapException)
