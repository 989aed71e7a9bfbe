#include "standin/StandinDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "standin/StandinRegistry.h"

// The scripts are a resource of a static library; make sure it is registered.
static void initScripts()
{
    Q_INIT_RESOURCE(standin_sql);
}

namespace qk::standin {
namespace {

const char* const kConnection = "standin";

// Statements prepared on the open database, by text. The texts are the
// handlers' own (values are bound), so they are few; the cap only guards
// against a handler that splices a varying list into its text.
QHash<QString, QSqlQuery*> g_statements;
const int kMaxStatements = 512;

void dropStatements()
{
    qDeleteAll(g_statements);
    g_statements.clear();
}

// Splits a script into statements at semicolons that end a line.
QStringList statements(const QString& script)
{
    QStringList out;
    QString current;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("--")) && current.trimmed().isEmpty())
            continue;
        current += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            out << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

bool runScripts(QSqlDatabase& db, QString* error)
{
    initScripts();
    QDir dir(QStringLiteral(":/standin/sql"));
    const QStringList files = dir.entryList(QStringList() << QStringLiteral("*.sql"), QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        *error = QStringLiteral("no SQL scripts in the program");
        return false;
    }
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(name);
            db.rollback();
            return false;
        }
        for (const QString& sql : statements(QString::fromUtf8(f.readAll()))) {
            QSqlQuery q(db);
            if (!q.exec(sql)) {
                *error = QStringLiteral("%1: %2").arg(name, q.lastError().text());
                db.rollback();
                return false;
            }
        }
    }
    return db.commit();
}

} // namespace

bool openDatabase(const QString& path, QString* error)
{
    QString dummy;
    if (!error)
        error = &dummy;
    dropStatements();
    const bool isNew = !QFile::exists(path) || QFileInfo(path).size() == 0;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromUtf8(kConnection));
    db.setDatabaseName(path);
    if (!db.open()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    if (isNew && !runScripts(db, error))
        return false;
    return true;
}

void closeDatabase()
{
    dropStatements();
    {
        QSqlDatabase db = QSqlDatabase::database(QString::fromUtf8(kConnection), false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(QString::fromUtf8(kConnection));
}

QSqlDatabase database()
{
    return QSqlDatabase::database(QString::fromUtf8(kConnection));
}

QSqlQuery* preparedStatement(const QString& sql)
{
    if (QSqlQuery* q = g_statements.value(sql, nullptr))
        return q;
    if (g_statements.size() >= kMaxStatements)
        return nullptr;
    auto* q = new QSqlQuery(database());
    q->setForwardOnly(true);
    if (!q->prepare(sql)) {
        delete q;
        return nullptr;
    }
    g_statements.insert(sql, q);
    return q;
}

} // namespace qk::standin
