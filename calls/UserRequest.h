#pragma once
// The user value object of a request (user and user information), built
// from a private copy of the caller's record that lives as long as this
// object. The account and user information services each have their own
// value-object classes with the same element names.

#include "convert/AccountRecords.h"
#include "convert/UserConvert.h"

namespace qk::calls {

template <class UserVo, class UserInfoVo>
struct UserRequest
{
    explicit UserRequest(const UserRecord& user) : copy(user)
    {
        convertRecordToUserVo(copy, &userVo);
        convertRecordToUserInfoVo(copy.userInfoVo, &userInfoVo);
        userVo.userInfoVo = &userInfoVo;
    }
    UserRequest(const UserRequest&) = delete;
    UserRequest& operator=(const UserRequest&) = delete;

    UserRecord copy;
    UserVo userVo;
    UserInfoVo userInfoVo;
};

} // namespace qk::calls
