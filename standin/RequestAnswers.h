#pragma once
// The answers of writes, kept a day by the request key the caller sent
// with them (qk::soap::kRequestKeyField): a second try of the same request,
// whose first answer never reached its caller, gets that answer again and
// does nothing twice. Only a request that wrote, by a caller its session
// proved, is kept; it is told apart by its account, its key and its body,
// and kept sealed under the key, which the platform does not keep.

#include <string>

#include <QString>

class QSqlDatabase;
struct soap;

namespace qk::standin {

/// Makes the table (a file from before it) and drops answers older than a
/// day.
bool keepRequestAnswers(QSqlDatabase& db, QString* error);

/// Inside a request admitted for its caller: when the same request (its
/// key, account and body) was answered before, reads the rest of the
/// request, sets that answer as the request's replay (RequestUser) and
/// returns true; the operation is not to run.
bool takeKeptAnswer(struct soap* soap);

/// Keeps the answer of the request, when it wrote and carried a key, with
/// the request's own writes (the same transaction).
void keepAnswerOf(struct soap* soap, const std::string& answer);

} // namespace qk::standin
