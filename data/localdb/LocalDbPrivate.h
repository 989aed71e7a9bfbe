#pragma once
// Internals shared by the source files of LocalDbOpt.

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "convert/Records.h"
#include "data/localdb/LocalDbOpt.h"

class QSqlQueryModel;

namespace localdb {

inline QString qs(const std::string& s) { return QString::fromUtf8(s.data(), int(s.size())); }
inline std::string ss(const QString& s)
{
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), size_t(b.size()));
}
inline std::string ss(const QVariant& v) { return v.isNull() ? std::string() : ss(v.toString()); }
// Text columns read as numbers: anything that is not a number gives 0.
inline int toInt(const QVariant& v)
{
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}
inline double toDouble(const QVariant& v)
{
    bool ok = false;
    const double n = v.toString().trimmed().toDouble(&ok);
    return ok ? n : 0.0;
}
// Numbers written as text: integers plain, fractions like printf's %g.
inline QString numText(int n) { return QString::number(n); }
inline QString numText(double d) { return QString::number(d, 'g', 6); }

// Adds the resume columns that files made before them lack; false when one
// could not be added.
bool addLaterColumns(QSqlDatabase& db);
// "?, ?, ?" with n placeholders.
QString placeholders(int n);
// Ids out of a list text "'a','b'" (commas, optional single quotes).
QStringList splitQuotedIds(const QString& list);
// A LIKE pattern that matches `text` literally (escape character '\').
QString likeLiteral(const QString& text);

// Which connections exist for one database object; shared with the
// per-thread connection holders so that a thread that ends after the object
// was closed (or destroyed) finds out and only cleans up its own handle.
struct Registry
{
    std::mutex m;
    quint64 id = 0;
    bool open = false;
    quint64 generation = 0;
    QString path;
    QString driver;
    int counter = 0;
};

// One thread's connection to the file, with its shared query and model and
// a cache of prepared statements.
struct ThreadConn
{
    ~ThreadConn();
    std::weak_ptr<Registry> registry;
    quint64 generation = 0;
    QString name;
    QSqlDatabase db;
    QSqlQuery* query = nullptr;
    QSqlQueryModel* model = nullptr;
    QHash<QString, QSqlQuery*> statements;
    int transactionDepth = 0;
};

} // namespace localdb

struct LocalDbOpt::Impl
{
    mutable std::recursive_mutex mutex;
    std::shared_ptr<localdb::Registry> registry;
    ClientInfoRecord client;
    LocalDbUser user;
    bool hasUser = false;

    QVector<CodeItem*> industryCodes;
    QVector<CodeItem*> schoolCodes;
    QVector<CodeItem*> districtCodes;
    QVector<CodeItem*> positionCodes;
    QVector<CodeItem*> majorCodes;
    QVector<CodeItem*> labelCodes;
    QVector<CodeItem*> itSkillCodes;
    QMap<QString, QVector<CodeItem*>*> codeTypeLists;

    // This thread's connection; opened on first use, null while the
    // database is not open or the file cannot be opened from this thread.
    localdb::ThreadConn* conn();
    localdb::ThreadConn* openThreadConn(const QString& name);
    void dropThreadConn();

    // A cached prepared statement of this thread with the values bound and
    // executed; null when the database is not open or the statement failed.
    // The caller walks the rows and must finish() it (use Finisher).
    QSqlQuery* run(const QString& sql, const QVariantList& values);
    // Changing statement through the cache; true when it executed.
    bool exec(const QString& sql, const QVariantList& values);
    // Every row of a select, handed to fn(query) in order; false when the
    // statement could not run.
    template <class F>
    bool select(const QString& sql, const QVariantList& values, F&& fn)
    {
        QSqlQuery* q = run(sql, values);
        if (!q)
            return false;
        while (q->next())
            fn(*q);
        q->finish();
        return true;
    }
};
