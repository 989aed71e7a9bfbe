#pragma once
// Small texts the chat window, its page object and its pop-up share.
#include "convert/QtText.h"
#include "convert/SocialRecords.h"

#include <QString>

namespace social {

extern const char* const kDefaultHead;  // a person without picture
extern const char* const kDefaultLogo;  // a company without logo
extern const char* const kDefaultGroup; // a group without logo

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
// that climbs out of the server's folders is refused (empty).
QString audioUrl(const QString& serverPath);

} // namespace social
