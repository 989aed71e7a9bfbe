/*
 * Puts missing real names on file by reading friend cards. The variants for friends and for
 * nicknames only collect account ids and pass them to the variant for ids, which does the reading,
 * one service call per card.
 */
#include "pages/sharing/ColleagueCards.h"

#include "convert/ColleagueName.h"
#include "convert/QtText.h"
#include "convert/SocialRecords.h"
#include "data/center/DataCenterOpt.h"

#include <QSet>

using qk::toQString;

namespace {

// Whether a real name is on file for the account (by id, else by name).
bool namedOnFile(const std::string& accountId, const std::string& accountName)
{
    const std::string found = qk::colleagueNameOf(accountId, std::string(), std::string(), accountName);
    // A result equal to what the bare account name yields is only a stand-by, not a real name.
    return !found.empty() && found != qk::colleagueName(std::string(), std::string(), accountName);
}

} // namespace

void learnColleagueNames(const QStringList& accountIds)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    if (!dc->isOnlineUser())
        return;
    for (const QString& id : accountIds) {
        const QString account = id.trimmed();
        if (account.isEmpty() || namedOnFile(qk::toStdString(account), std::string()))
            continue;
        if (!qk::colleagueCardToRead(qk::toStdString(account)))
            continue;
        // Reading the card puts its real name on file.
        FriendInfoRecord card;
        // A card that cannot be read is passed over, and the remaining accounts still get their
        // turn.
        if (dc->findFriendInfoById(account, card) == 0)
            qk::rememberColleague(card);
    }
}

void learnColleagueNames(const QVector<FriendRecord>& friends)
{
    QStringList ids;
    for (const FriendRecord& f : friends)
        ids << toQString(f.accountId);
    learnColleagueNames(ids);
}

void learnColleagueNamesByNick(const QVector<std::pair<std::string, std::string>>& people)
{
    QSet<QString> unnamed;
    for (const auto& person : people) {
        if (!namedOnFile(std::string(), person.second))
            unnamed.insert(toQString(person.first).trimmed());
    }
    // Without this, a person with no nickname would match every friend who has none. Friends who
    // share a nickname are all read, since it cannot tell them apart.
    unnamed.remove(QString());
    if (unnamed.isEmpty() || !DataCenterOpt::instance()->isOnlineUser())
        return;
    QVector<FriendRecord> friends;
    DataCenterOpt::instance()->findFriendByUser(friends);
    QStringList ids;
    for (const FriendRecord& f : qAsConst(friends)) {
        if (unnamed.contains(toQString(f.nickName).trimmed()))
            ids << toQString(f.accountId);
    }
    learnColleagueNames(ids);
}
