#include "pages/social/SocialText.h"

#include "app/framework/PageText.h"
#include "convert/ColleagueName.h"
#include "convert/LoginUserRecord.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "platform/AppDir.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>

namespace social {

const char* const kDefaultHead = "../downloads/default/hr_head.png";
const char* const kDefaultLogo = "../downloads/default/companylogo.png";
const char* const kDefaultGroup = "images/group_default.png";

QString loginUserId()
{
    const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord();
    return user ? qk::toQString(user->user.id) : QString();
}

namespace {

// A failed picture is asked for again only after this long: the server may
// have been away, or the owner may upload the picture later.
const qint64 kRetryFailedMs = 60 * 1000;

struct PictureCache
{
    QMutex lock;
    QHash<QString, QString> fetched; // key → page address of the local copy
    QHash<QString, qint64> failed;   // key → when the fetch failed
};

PictureCache& pictureCache()
{
    static PictureCache cache;
    return cache;
}

// Whether the local copy behind a page address from fetchServerFileUrl is
// still there (the mirror may have been cleared).
bool localCopyExists(const QString& pageAddress)
{
    if (pageAddress.startsWith(QLatin1String("../")))
        return QFileInfo::exists(platform::appDirPath() + pageAddress.mid(2));
    if (pageAddress.startsWith(QLatin1String("file:///")))
        return QFileInfo::exists(pageAddress.mid(8));
    return false;
}

// Record texts arrive escaped for pages; a server path is plain text.
QString plainPath(const std::string& recordText)
{
    return plainText(qk::toQString(recordText));
}

} // namespace

QString serverPicture(const QString& address, const char* fallback)
{
    const QString otherwise = QString::fromLatin1(fallback);
    if (address.isEmpty())
        return otherwise;
    // The mirror lies in the application folder: one cache per folder.
    const QString key = platform::appDirPath() + QLatin1Char('\n') + address;
    PictureCache& cache = pictureCache();
    {
        QMutexLocker hold(&cache.lock);
        const QString known = cache.fetched.value(key);
        if (!known.isEmpty() && localCopyExists(known))
            return known;
        const auto failedAt = cache.failed.constFind(key);
        if (failedAt != cache.failed.constEnd()
            && QDateTime::currentMSecsSinceEpoch() - failedAt.value() < kRetryFailedMs)
            return otherwise;
    }
    // Outside the lock: a fetch waits for the transfer thread.
    const QString local = fetchServerFileUrl(address);
    QMutexLocker hold(&cache.lock);
    if (local.isEmpty()) {
        cache.failed.insert(key, QDateTime::currentMSecsSinceEpoch());
        return otherwise;
    }
    cache.failed.remove(key);
    cache.fetched.insert(key, local);
    return local;
}

QString profilePortrait(const FriendInfoRecord& profile)
{
    if (!profile.jobSeekerVo.id.empty()) {
        const QString path = plainPath(profile.jobSeekerVo.photoPath);
        return serverPicture(path.isEmpty() ? QString() : toFileServerPath(path), kDefaultHead);
    }
    const QString out = toLocalFileUrl(qk::toQString(profile.userInfoVo.photo));
    return out.isEmpty() ? QString::fromLatin1(kDefaultHead) : out;
}

QString memberPortrait(const FriendRecord& person)
{
    if (person.accountType == "2") {
        const QString out = toLocalFileUrl(qk::toQString(person.hrHead));
        return out.isEmpty() ? QString::fromLatin1(kDefaultHead) : out;
    }
    const QString path = plainPath(person.jsHead);
    return serverPicture(path.isEmpty() ? QString() : toFileServerPath(path), kDefaultHead);
}

QString groupLogo(const std::string& logo)
{
    return serverPicture(plainPath(logo), kDefaultGroup);
}

QString companyLogo(const std::string& logo)
{
    const QString path = plainPath(logo);
    return serverPicture(path.isEmpty() ? QString() : toFileServerPath(path), kDefaultLogo);
}

bool isVoicePath(const QString& serverPath)
{
    // The path comes from a peer: only a relative path under the server's
    // own folders, never one that climbs out of them, and an audio file.
    const QString mapped = mapServerPathToLocal(serverPath);
    if (mapped.isEmpty() || !mapped.startsWith(QLatin1String("/httpd/")))
        return false;
    for (const QString& part : mapped.split(QLatin1Char('/'))) {
        if (part == QLatin1String("..") || part.contains(QLatin1Char('\\')))
            return false;
    }
    static const char* const kAudio[] = {".amr", ".mp3", ".wav", ".ogg", ".m4a", ".aac", ".spx", ".opus"};
    const QString lower = mapped.toLower();
    for (const char* suffix : kAudio) {
        if (lower.endsWith(QLatin1String(suffix)))
            return true;
    }
    return false;
}

QString audioUrl(const QString& serverPath)
{
    return isVoicePath(serverPath) ? fetchServerFileUrl(serverPath) : QString();
}

QString displayName(const FriendInfoRecord& profile)
{
    // A job seeker's name is on the card; a recruiter's by the one rule.
    const std::string name = !profile.jobSeekerVo.id.empty()
                                     && !plainText(qk::toQString(profile.jobSeekerVo.name)).trimmed().isEmpty()
                                 ? profile.jobSeekerVo.name
                                 : qk::colleagueName(profile);
    return name.empty() ? QString::fromUtf8("未命名用户") : qk::toQString(name);
}

QString displayName(const FriendRecord& person)
{
    const FriendInfoRecord profile = profileOf(qk::toQString(person.accountId));
    if (!profile.accountId.empty())
        return displayName(profile);
    const std::string name = qk::colleagueName(person);
    return name.empty() ? QString::fromUtf8("未命名用户") : qk::toQString(name);
}

namespace {

// Profiles are asked for again after this long.
const qint64 kProfileMs = 2 * 60 * 1000;

struct ProfileCache
{
    QMutex lock;
    QHash<QString, QPair<qint64, FriendInfoRecord>> kept;
    QHash<QString, FriendInfoRecord> seekers; // cards from resumes on file
};

ProfileCache& profileCache()
{
    static ProfileCache cache;
    return cache;
}

} // namespace

bool knownProfile(const QString& accountId, FriendInfoRecord& out)
{
    if (accountId.isEmpty()) {
        out = FriendInfoRecord();
        return true;
    }
    ProfileCache& cache = profileCache();
    QMutexLocker hold(&cache.lock);
    const auto found = cache.kept.constFind(accountId);
    if (found == cache.kept.constEnd() || QDateTime::currentMSecsSinceEpoch() - found->first >= kProfileMs)
        return false;
    out = found->second;
    return true;
}

FriendInfoRecord profileOf(const QString& accountId)
{
    ProfileCache& cache = profileCache();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    {
        QMutexLocker hold(&cache.lock);
        const auto found = cache.kept.constFind(accountId);
        if (found != cache.kept.constEnd() && now - found->first < kProfileMs)
            return found->second;
    }
    // Outside the lock: the lookup is a service call.
    FriendInfoRecord profile;
    if (accountId.isEmpty())
        return profile;
    bool ok = DataCenterOpt::instance()->findFriendInfoById(accountId, profile) == 0;
    if (!ok)
        profile = FriendInfoRecord();
    QMutexLocker hold(&cache.lock);
    if ((!ok || profile.accountId.empty()) && cache.seekers.contains(accountId)) {
        profile = cache.seekers.value(accountId);
        ok = true;
    }
    // A failed lookup is tried again soon, not at every message meanwhile.
    cache.kept.insert(accountId, qMakePair(ok ? now : now - kProfileMs + kRetryFailedMs / 6, profile));
    return profile;
}

void keepSeekerCard(const FriendInfoRecord& card)
{
    if (card.accountId.empty())
        return;
    ProfileCache& cache = profileCache();
    const QString id = qk::toQString(card.accountId);
    QMutexLocker hold(&cache.lock);
    cache.seekers.insert(id, card);
    // A lookup that found nothing is not kept in its place.
    const auto found = cache.kept.constFind(id);
    if (found != cache.kept.constEnd() && found->second.accountId.empty())
        cache.kept.remove(id);
}

bool seekerCardOnFile(const QString& accountId, FriendInfoRecord& out)
{
    ProfileCache& cache = profileCache();
    QMutexLocker hold(&cache.lock);
    const auto found = cache.seekers.constFind(accountId);
    if (found == cache.seekers.constEnd())
        return false;
    out = *found;
    return true;
}

void forgetProfiles()
{
    ProfileCache& cache = profileCache();
    QMutexLocker hold(&cache.lock);
    cache.kept.clear();
}

} // namespace social
