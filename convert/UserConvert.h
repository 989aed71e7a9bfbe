/*
 * Moves user, client and error data between the services' value objects and the program's records.
 * Reading writes each listed record field, whether or not its element came, and a user with a
 * profile passes on to the profile converter, which also feeds the shared store of colleague
 * names. Sending works by pointer instead: the value object refers to the record's own strings and
 * numbers. A record used for sending must thus outlive the call, and afterwards its texts are in
 * plain form.
 */
#pragma once
// Users, accounts, client machines and service errors, both directions, and
// the user's account and error entries on bound outside job sites.
// Templates over the value-object classes of the services (the classes
// carry the same element names).

#include "convert/AccountRecords.h"
#include "convert/ColleagueName.h"
#include "convert/OtherRecords.h"
#include "convert/RecordText.h"
#include "convert/SendText.h"

// vo is dereferenced without a check, so callers test for a missing profile first, as
// convertUserVoToRecord does. The name is remembered last because rememberColleague takes the
// whole record and needs its new values.
template <class Vo>
bool convertUserInfoVoToRecord(UserInfoRecord& r, const Vo* vo)
{
    r.id = toRecordText(vo->id);
    r.name = toRecordText(vo->name);
    r.birthday = toRecordText(vo->birthday);
    r.gender = toRecordText(vo->gender);
    r.idCard = toRecordText(vo->idCard);
    r.mobilePhone = toRecordText(vo->mobilePhone);
    r.telephone = toRecordText(vo->telephone);
    r.graduated = toRecordText(vo->graduated);
    r.professional = toRecordText(vo->professional);
    r.email = toRecordText(vo->email);
    r.address = toRecordText(vo->address);
    r.nowAddress = toRecordText(vo->nowAddress);
    r.postCode = toRecordText(vo->postCode);
    // An absent number becomes 0 and cannot be told from a real 0 later; where that matters a
    // converter passes its own default, as the search conditions do with -1.
    r.workLong = toRecordInt(vo->workLong);
    // Credits are read but have no counterpart in convertRecordToUserInfoVo, so a changed value in
    // the record does not travel back.
    r.credits = toRecordDouble(vo->credits);
    r.nickname = toRecordText(vo->nickname);
    r.accountName = toRecordText(vo->accountName);
    r.companyName = toRecordText(vo->companyName);
    r.invitationStatus = toRecordText(vo->invitationStatus);
    r.accountId = toRecordText(vo->accountId);
    r.userType = toRecordText(vo->userType);
    // Every real name met names that account wherever it appears later.
    qk::rememberColleague(r);
    return true;
}

// False when the user carries no user information (the embedded record then
// keeps what it held).
template <class Vo>
bool convertUserVoToRecord(UserRecord& r, const Vo* vo)
{
    r.id = toRecordText(vo->id);
    r.accountType = toRecordText(vo->accountType);
    r.grade = toRecordText(vo->grade);
    r.nickname = toRecordText(vo->nickname);
    r.accountName = toRecordText(vo->accountName);
    r.referenceId = toRecordText(vo->referenceId);
    r.password = toRecordPathText(vo->password);
    r.balance = toRecordDouble(vo->balance);
    r.lastLoginTime = toRecordText(vo->lastLoginTime);
    r.viewNumber = toRecordInt(vo->viewNumber);
    r.userId = toRecordText(vo->userId);
    r.adNo = toRecordText(vo->adNo);
    r.enabled = toRecordBool(vo->enabled);
    r.activated = toRecordText(vo->activated);
    r.email = toRecordText(vo->email);
    r.registerTime = toRecordText(vo->registerTime);
    // The user's own fields are already stored at this point, so false reports a missing profile,
    // not a failed conversion. A caller reusing one record for several users must heed it, or the
    // previous user's profile stays attached to the new one.
    if (!vo->userInfoVo)
        return false;
    return convertUserInfoVoToRecord(r.userInfoVo, vo->userInfoVo);
}

// Request builders: texts are sent plain (decoded in place), numbers point at
// the record's members and are always sent.
template <class Vo>
bool convertRecordToUserInfoVo(UserInfoRecord& r, Vo* vo)
{
    // Each call rewrites the field before lending out its characters: a field holding "abc", a
    // zero byte and "def" is cut to "abc" in both record and request. Assigning to the field
    // later, or moving the record, can leave the pointer dangling.
    vo->id = toRequestText(r.id);
    vo->name = toRequestText(r.name);
    vo->birthday = toRequestText(r.birthday);
    vo->gender = toRequestText(r.gender);
    vo->idCard = toRequestText(r.idCard);
    vo->mobilePhone = toRequestText(r.mobilePhone);
    vo->telephone = toRequestText(r.telephone);
    vo->graduated = toRequestText(r.graduated);
    vo->professional = toRequestText(r.professional);
    vo->email = toRequestText(r.email);
    vo->address = toRequestText(r.address);
    vo->nowAddress = toRequestText(r.nowAddress);
    vo->postCode = toRequestText(r.postCode);
    // The element points at the member, so a change made to workLong before the request is written
    // is what gets sent.
    vo->workLong = &r.workLong;
    vo->nickname = toRequestText(r.nickname);
    vo->accountName = toRequestText(r.accountName);
    vo->companyName = toRequestText(r.companyName);
    vo->invitationStatus = toRequestText(r.invitationStatus);
    vo->accountId = toRequestText(r.accountId);
    vo->userType = toRequestText(r.userType);
    return true;
}

// userInfoVo is not touched here. A profile to be sent is built by convertRecordToUserInfoVo from
// the embedded record and has to be linked into vo separately.
template <class Vo>
bool convertRecordToUserVo(UserRecord& r, Vo* vo)
{
    vo->id = toRequestText(r.id);
    vo->accountType = toRequestText(r.accountType);
    vo->grade = toRequestText(r.grade);
    vo->nickname = toRequestText(r.nickname);
    vo->accountName = toRequestText(r.accountName);
    vo->password = toRequestText(r.password);
    vo->lastLoginTime = toRequestText(r.lastLoginTime);
    vo->userId = toRequestText(r.userId);
    vo->adNo = toRequestText(r.adNo);
    vo->email = toRequestText(r.email);
    vo->registerTime = toRequestText(r.registerTime);
    vo->viewNumber = &r.viewNumber;
    vo->balance = &r.balance;
    vo->activated = toRequestText(r.activated);
    // A disabled account goes out as an explicit false; a null pointer here would drop the element
    // instead.
    vo->enabled = &r.enabled;
    vo->referenceId = toRequestText(r.referenceId);
    return true;
}

// The machine's "os" is never sent.
template <class Vo>
bool convertRecordToClientVo(ClientInfoRecord& r, Vo* vo)
{
    vo->id = toRequestText(r.id);
    vo->ipNo = toRequestText(r.ipNo);
    vo->physicalIp = toRequestText(r.physicalIp);
    vo->setupTime = toRequestText(r.setupTime);
    vo->version = toRequestText(r.version);
    return true;
}

template <class Vo>
bool convertSoapExceptionToRecord(SoapExceptionRecord& r, const Vo* vo)
{
    r.uri = toRecordPathText(vo->uri);
    r.errorMessage = toRecordText(vo->errorMessage);
    // The number is kept as text here, unlike errorCode in convertExceptionVoToRecord, so the two
    // cannot be compared directly.
    r.errorNumber = toRecordText(vo->errorNumber);
    r.errorSource = toRecordText(vo->errorSource);
    r.errorType = toRecordText(vo->errorType);
    return true;
}

template <class Vo>
bool convertRelatedUserInfoVoToRecord(RelatedUserInfoRecord& r, const Vo* vo)
{
    r.accountValid = toRecordText(vo->accountValid);
    r.downloadResume = toRecordText(vo->downloadResume);
    r.password = toRecordPathText(vo->password);
    r.publishJobPosition = toRecordText(vo->publishJobPosition);
    r.surplusJobPosition = toRecordText(vo->surplusJobPosition);
    r.surplusResume = toRecordText(vo->surplusResume);
    // Of this entry's fields type alone is stored as a number, 0 when absent; the surplus counts
    // stay texts and need parsing before any arithmetic.
    r.type = toRecordInt(vo->type);
    r.user = toRecordText(vo->user);
    r.username = toRecordText(vo->username);
    return true;
}

template <class Vo>
bool convertExceptionVoToRecord(MyExceptionRecord& r, const Vo* vo)
{
    // An entry without a code reads as 0, so 0 alone does not prove that the site reported one.
    r.errorCode = toRecordInt(vo->errorCode);
    r.hrId = toRecordText(vo->hrId);
    r.id = toRecordText(vo->id);
    r.macAddress = toRecordText(vo->macAddress);
    r.type = toRecordInt(vo->type);
    r.url = toRecordPathText(vo->url);
    return true;
}
