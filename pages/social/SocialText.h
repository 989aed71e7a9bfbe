#pragma once
// Small texts the chat window, its page object and its pop-up share.
#include "convert/SocialRecords.h"

#include <QString>

namespace social {

inline QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

extern const char* const kDefaultHead;  // a person without picture
extern const char* const kDefaultLogo;  // a company without logo
extern const char* const kDefaultGroup; // a group without logo

// A person's picture from a profile: a job seeker's on the file server, a
// recruiter's stored locally; the default head when there is none.
QString profilePortrait(const FriendInfoRecord& profile);
// A friend's or member's picture by its account type.
QString memberPortrait(const FriendRecord& person);
QString groupLogo(const std::string& logo);
// A voice message's file-server path fetched into the local mirror; a path
// that climbs out of the server's folders is refused (empty).
QString audioUrl(const QString& serverPath);

} // namespace social
