#pragma once
// Job seekers among the chat's accounts, added to the stand-in's data by a
// test: an account with a job seeker's card (table chat_job_seeker).

#include "tests/pages/PageHarness.h"

#include <QString>

namespace qk::test {

// A live job seeker's account with the given picture path on the file
// server (relative to the server's prefix; empty for none).
inline bool addJobSeeker(const OnlineClient& client, const QString& accountId, const QString& name,
                         const QString& photoPath)
{
    return client.serverExec(
               QStringLiteral("INSERT INTO account (id, account_name, password_salt, password_hash, "
                              "hr_user_id, nick_name) VALUES (?, ?, 'x', 'x', ?, ?)"),
               {accountId, QStringLiteral("js_") + accountId.right(4), QStringLiteral("js-") + accountId, name})
           && client.serverExec(
               QStringLiteral("INSERT INTO chat_job_seeker (account_id, js_id, resume_id, name, "
                              "gender, birthday, photo_path) VALUES (?, ?, ?, ?, '2', '1995-05-01', ?)"),
               {accountId, QStringLiteral("j-") + accountId, QStringLiteral("r-") + accountId, name, photoPath});
}

// Every picture address of a page: the sources of its images.
inline QStringList pictureAddresses(const PageView& page)
{
    return page
        .js(QStringLiteral("Array.prototype.map.call(document.images, function (i) { "
                           "return i.getAttribute('src') || ''; })"))
        .toStringList();
}

} // namespace qk::test
