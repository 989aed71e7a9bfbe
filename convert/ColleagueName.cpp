#include "convert/ColleagueName.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

namespace qk {
namespace {

QString key(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size())).trimmed();
}

bool blank(const std::string& text)
{
    return key(text).isEmpty();
}

// Real names by account id and by account name ("id:" and "name:" keys),
// and the accounts whose card was read ("asked:").
struct NamesOnFile
{
    QMutex mutex;
    QHash<QString, std::string> names;
};

NamesOnFile& onFile()
{
    static NamesOnFile files;
    return files;
}

std::string lookUp(const std::string& accountId, const std::string& accountName)
{
    NamesOnFile& f = onFile();
    QMutexLocker lock(&f.mutex);
    if (!blank(accountId)) {
        const auto hit = f.names.constFind(QStringLiteral("id:") + key(accountId));
        if (hit != f.names.constEnd())
            return *hit;
    }
    if (!blank(accountName)) {
        const auto hit = f.names.constFind(QStringLiteral("name:") + key(accountName));
        if (hit != f.names.constEnd())
            return *hit;
    }
    return std::string();
}

std::string trimmed(const std::string& text)
{
    const QByteArray bytes = key(text).toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

} // namespace

std::string colleagueName(const std::string& realName, const std::string& nickName, const std::string& accountName)
{
    for (const std::string* text : {&realName, &nickName, &accountName}) {
        if (!blank(*text))
            return trimmed(*text);
    }
    return std::string();
}

std::string colleagueNameOf(const std::string& accountId, const std::string& realName, const std::string& nickName,
                            const std::string& accountName)
{
    if (!blank(realName))
        return trimmed(realName);
    const std::string known = lookUp(accountId, accountName);
    return colleagueName(known, nickName, accountName);
}

std::string colleagueName(const UserInfoRecord& user)
{
    return colleagueNameOf(user.accountId, user.name, user.nickname, user.accountName);
}

std::string colleagueName(const FriendInfoRecord& profile)
{
    const std::string accountId = blank(profile.accountId) ? profile.userInfoVo.accountId : profile.accountId;
    return colleagueNameOf(accountId, profile.userInfoVo.name, profile.nickName, profile.userInfoVo.accountName);
}

std::string colleagueName(const FriendRecord& contact)
{
    const FriendInfoRecord& p = contact.friendInfo;
    const std::string accountId = blank(contact.accountId) ? p.accountId : contact.accountId;
    const std::string nick = blank(p.nickName) ? contact.nickName : p.nickName;
    return colleagueNameOf(accountId, p.userInfoVo.name, nick, p.userInfoVo.accountName);
}

void rememberColleague(const std::string& accountId, const std::string& accountName, const std::string& realName)
{
    if (blank(realName))
        return;
    NamesOnFile& f = onFile();
    QMutexLocker lock(&f.mutex);
    if (!blank(accountId))
        f.names.insert(QStringLiteral("id:") + key(accountId), trimmed(realName));
    if (!blank(accountName))
        f.names.insert(QStringLiteral("name:") + key(accountName), trimmed(realName));
}

void rememberColleague(const UserInfoRecord& user)
{
    rememberColleague(user.accountId, user.accountName, user.name);
}

void rememberColleague(const FriendInfoRecord& profile)
{
    rememberColleague(blank(profile.accountId) ? profile.userInfoVo.accountId : profile.accountId,
                      profile.userInfoVo.accountName, profile.userInfoVo.name);
}

bool colleagueCardToRead(const std::string& accountId)
{
    if (blank(accountId))
        return false;
    NamesOnFile& f = onFile();
    QMutexLocker lock(&f.mutex);
    const QString asked = QStringLiteral("asked:") + key(accountId);
    if (f.names.contains(asked))
        return false;
    f.names.insert(asked, std::string());
    return true;
}

void forgetColleagues()
{
    NamesOnFile& f = onFile();
    QMutexLocker lock(&f.mutex);
    f.names.clear();
}

} // namespace qk
