#pragma once
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// A code list split at its ";" separators. Texts in the records are
// page-safe, so a ";" that ends a character reference ("&#039;") belongs
// to the text and does not separate.
QStringList splitCodeList(const QString& codes);

// The names of a ";"-separated code list, joined with ";": a code without
// a name stands for itself, empty parts add nothing (a part that is not the
// last is still followed by ";"). The one rule for every code-name list.
QString joinCodeNames(const QString& codes, const std::function<QString(const QString&)>& nameOf);

// Code names that a caller gathers first and reads in one trip to the local
// database (LocalDbOpt::readCodeNames, one lock) instead of one trip per
// code: ask() for every list that will be shown, read, then name() and
// names() answer from what was read, as LocalDbOpt::codeName and codeNames
// would have.
class CodeNameBatch
{
public:
    using Key = QPair<int, QString>;

    // Asks for the names of a ";"-separated code list of a code kind.
    void ask(int kind, const QString& codes);
    // Asks for the name of one code, taken whole.
    void askCode(int kind, const QString& code);
    // Asks for every code of a small code list, for codes known only later
    // (a state the platform adds to a row): once read, a code of the kind
    // that the list lacks has no name and needs no trip.
    void askAll(int kind);
    // The codes asked for and not read yet, each once.
    QVector<Key> unread() const;
    // The kinds asked whole and not read yet.
    QVector<int> unreadKinds() const { return m_unreadKinds.values().toVector(); }
    bool hasUnread() const { return !m_unread.isEmpty() || !m_unreadKinds.isEmpty(); }
    void setName(int kind, const QString& code, const QString& name);
    // A kind asked whole was read (`whole`: every code of it is known now),
    // or could not be read whole (its codes are then asked one by one).
    void setKindRead(int kind, bool whole);

    // A code's name as read; "" for a code without one and for a code never
    // read.
    QString name(int kind, const QString& code) const;
    // The names of a code list (joinCodeNames over name()).
    QString names(int kind, const QString& codes) const;

private:
    QHash<Key, QString> m_read;
    QSet<Key> m_unread;
    QSet<int> m_unreadKinds;
    QSet<int> m_wholeKinds;
};
