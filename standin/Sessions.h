#pragma once
// The sessions the stand-in issues at login: the proof that a request's
// user-name header names its caller. A session is a random token handed to
// the client once (as the cookie soap/common/Envelope.h names) and kept
// here only as its hash, with its account; it ends at logout, when it has
// not been used for the idle limit, or when the server stops, and what was
// issued with it (HandlerSupport.h: endIssuedWith) ends with it. That one
// made room for newer logins of its account outlasts a restart (the
// database keeps it).

#include <QString>
#include <QStringList>

namespace qk::standin {

/// Live sessions an account may hold at once (its clients, its logins).
constexpr int kMaxSessionsPerAccount = 10;

/// A new session for the account; returns its token. The account's least
/// recently used session ends when it holds the most already, and when
/// the server holds as many as it can, the one used least recently of all
/// (another account's logins never keep this one out). A chat-only session
/// (a job seeker's login) proves its caller to the operations open before
/// login only: its logout, which revokes what the login issued.
/// ended: the keys (sessionKey) of the sessions ended to make room.
QString issueSession(const QString& accountName, bool chatOnly = false, QStringList* ended = nullptr);
/// The two halves of issueSession, for a login that may still be refused
/// in between: openSession adds the session and ends none; settleSession
/// then makes the room (ended as above). A session opened and ended again
/// unsettled has taken nobody's place.
QString openSession(const QString& accountName, bool chatOnly = false);
void settleSession(const QString& token, QStringList* ended = nullptr);
/// settleSession in two steps, for a login whose writes may still not be
/// kept: roomFor names the sessions that would go (ended: the account's
/// own it outnumbers, as settleSession's; lapsed: expired ones, and those
/// of a full table), ending none; makeRoom ends those still live.
struct SessionRoom
{
    QStringList ended;
    QStringList lapsed;
};
SessionRoom roomFor(const QString& token);
void makeRoom(const SessionRoom& room);
/// Sessions ended for newer logins before the server started (their keys,
/// oldest first): their holders are told so as before the restart.
void rememberEndedSessions(const QStringList& keys);
/// How many ended sessions are remembered.
constexpr int kEndedSessionsKept = 4096;
/// The account of a live session, and the session counts as used; empty
/// for a token that no live session has (forged, expired or ended).
/// endedByNewerLogins: the token's session was ended to make room for
/// newer logins of its account (remembered for the last few thousand).
QString sessionAccount(const QString& token, bool* chatOnly = nullptr, bool* endedByNewerLogins = nullptr);
/// Ends the session of that token (nothing happens for an unknown one).
void endSession(const QString& token);
/// What the server keeps of a session's token (its hash): what other
/// records issued with the session (the chat credential of that login)
/// are filed under.
QString sessionKey(const QString& token);
/// How long a session may go unused (default 24 hours).
void setSessionIdleSeconds(int seconds);
int sessionIdleSeconds();
/// The keys of the sessions that ended by themselves since the last call:
/// unused for the idle limit (those are ended here) or given up for a full
/// table. What was issued with them ends with them.
QStringList takeLapsedSessions();
/// Live sessions of all accounts together (default 200,000); when they are
/// all taken, a login ends the one used least recently.
void setMaxSessions(int sessions);

} // namespace qk::standin
