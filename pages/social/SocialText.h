#pragma once
// Small texts the chat window, its page object and its pop-up share.
#include "convert/QtText.h"
#include "convert/SocialRecords.h"

#include <QString>

namespace social {

extern const char* const kDefaultHead;  // a person without picture
extern const char* const kDefaultLogo;  // a company without logo
extern const char* const kDefaultGroup; // a group without logo

// The logged-in user's account id; empty before a login.
QString loginUserId();

// A picture on the file server (its full address) as a page can show it:
// the local copy in the mirror of server files, or `fallback` when it
// cannot be fetched. Pages never load from the network themselves. Each
// address is fetched once; a failed fetch is not repeated for a while, so
// a list of people with missing pictures does not ask the server again for
// every row. Any thread.
QString serverPicture(const QString& address, const char* fallback);

// A person's picture from a profile: a job seeker's on the file server, a
// recruiter's stored locally; the default head when there is none.
QString profilePortrait(const FriendInfoRecord& profile);
// A friend's or member's picture by its account type.
QString memberPortrait(const FriendRecord& person);
// A group's logo (a full file-server address, as the data center gives it).
QString groupLogo(const std::string& logo);
// A company's logo (a path on the file server, without its prefix).
QString companyLogo(const std::string& logo);
// A voice message's file-server path fetched into the local mirror; a path
// that climbs out of the server's folders, or that names no audio file, is
// refused (empty). Only called when the message is played.
QString audioUrl(const QString& serverPath);
// Whether a peer's voice message path names an audio file under the
// server's folders (nothing is fetched).
bool isVoicePath(const QString& serverPath);

// The name a colleague goes by in the chat (record text): a job seeker's
// name on the card, else the one rule for colleagues (qk::colleagueName:
// the real name on file, else the nickname, else the account name), else
// "未命名用户"; never an account id.
QString displayName(const FriendInfoRecord& profile);
QString displayName(const FriendRecord& person);
// A person's profile from the chat service, kept for a while so that a
// burst of messages asks once. Any thread; an empty record when the lookup
// fails. forgetProfiles() makes the next lookups ask again.
FriendInfoRecord profileOf(const QString& accountId);
// A job seeker's card as a resume on file gives it (the account id, the
// person, the highest education, work years and the resume), for the run:
// profileOf answers it when the chat service has no card of that account.
void keepSeekerCard(const FriendInfoRecord& card);
bool seekerCardOnFile(const QString& accountId, FriendInfoRecord& out);
// The profile when one was looked up lately (or the id is empty): no call.
bool knownProfile(const QString& accountId, FriendInfoRecord& out);
void forgetProfiles();

} // namespace social
