#include "pages/social/SocialText.h"

#include "app/framework/PageText.h"

namespace social {

const char* const kDefaultHead = "../downloads/default/hr_head.png";
const char* const kDefaultLogo = "../downloads/default/companylogo.png";
const char* const kDefaultGroup = "images/group_default.png";

QString profilePortrait(const FriendInfoRecord& profile)
{
    QString out = !profile.jobSeekerVo.id.empty() ? toFileServerPath(qs(profile.jobSeekerVo.photoPath))
                                                  : toLocalFileUrl(qs(profile.userInfoVo.photo));
    return out.isEmpty() ? QString::fromLatin1(kDefaultHead) : out;
}

QString memberPortrait(const FriendRecord& person)
{
    QString out;
    if (person.accountType == "2") {
        if (!person.hrHead.empty())
            out = toLocalFileUrl(qs(person.hrHead));
    } else if (!person.jsHead.empty()) {
        out = toFileServerPath(qs(person.jsHead));
    }
    return out.isEmpty() ? QString::fromLatin1(kDefaultHead) : out;
}

QString groupLogo(const std::string& logo)
{
    return logo.empty() ? QString::fromLatin1(kDefaultGroup) : qs(logo);
}

QString audioUrl(const QString& serverPath)
{
    // The path comes from a peer: only a relative path under the server's
    // own folders, never one that climbs out of them.
    const QString mapped = mapServerPathToLocal(serverPath);
    if (mapped.isEmpty() || !mapped.startsWith(QLatin1String("/httpd/")))
        return QString();
    for (const QString& part : mapped.split(QLatin1Char('/'))) {
        if (part == QLatin1String("..") || part.contains(QLatin1Char('\\')))
            return QString();
    }
    return fetchServerFileUrl(serverPath);
}

} // namespace social
