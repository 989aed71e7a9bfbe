#include "pages/social/SocialText.h"

#include "app/framework/PageText.h"
#include "convert/RecordText.h"
#include "platform/AppDir.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace social {

const char* const kDefaultHead = "../downloads/default/hr_head.png";
const char* const kDefaultLogo = "../downloads/default/companylogo.png";
const char* const kDefaultGroup = "images/group_default.png";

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
