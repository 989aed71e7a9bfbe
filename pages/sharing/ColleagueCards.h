#pragma once
// Real names for lists that know a colleague only by account, nickname or
// account name (friend-list entries, share records, system messages): the
// card of each account without a real name on file is read once (until
// the next login forgets the names), which puts the name on file
// (qk::rememberColleague): qk::colleagueNameOf and the record overloads of
// qk::colleagueName then name him as everywhere else. These are service calls: worker threads only.
// Offline nothing is read.
#include <QStringList>
#include <QVector>

#include <string>
#include <utility>

struct FriendRecord;

// Accounts by id.
void learnColleagueNames(const QStringList& accountIds);
// Friend-list entries.
void learnColleagueNames(const QVector<FriendRecord>& friends);
// Colleagues known by nickname and account name only (first, second): the
// user's friends of those nicknames are read.
void learnColleagueNamesByNick(const QVector<std::pair<std::string, std::string>>& people);
