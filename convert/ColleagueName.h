#pragma once
// The one rule for naming a colleague (another recruiter, a friend, a
// group member, the sender of a message, the author of an evaluation, or
// the user himself) on screen: the real name on file, else the nickname,
// else the account name. A blank text counts as missing.
//
// Texts in and out are record texts (page-safe): pass the fields of the
// records as they are and show the answer as record text.
//
// Names on file: records that carry only a nickname or an account name
// (a friend list entry, a share or pop-up message) are named from what the
// client learnt earlier about the same account: every real name met in a
// user or profile record is remembered (rememberColleague) under the
// account id and the account name, for the run.

#include <string>

#include "convert/AccountRecords.h"
#include "convert/SocialRecords.h"

namespace qk {

// The rule on its own fields.
std::string colleagueName(const std::string& realName, const std::string& nickName, const std::string& accountName);

// The rule with names on file: a missing real name is looked up under the
// account id, then under the account name.
std::string colleagueNameOf(const std::string& accountId, const std::string& realName, const std::string& nickName,
                            const std::string& accountName);

// Records (each also looks up its account in the names on file).
std::string colleagueName(const UserInfoRecord& user);
std::string colleagueName(const FriendInfoRecord& profile);
std::string colleagueName(const FriendRecord& contact);

// Remembers the real name of an account (empty texts are ignored); the
// record overloads remember what they carry.
void rememberColleague(const std::string& accountId, const std::string& accountName, const std::string& realName);
void rememberColleague(const UserInfoRecord& user);
void rememberColleague(const FriendInfoRecord& profile);
// Whether the card of an account is still to be read for its real name:
// true once per account until the names are forgotten, so that a card
// without a real name is not read again and again.
bool colleagueCardToRead(const std::string& accountId);
// Forgets every name on file (a new login).
void forgetColleagues();

} // namespace qk
