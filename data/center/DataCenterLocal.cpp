/*
 * Serves the data center's local side from m_localDb: code names, chat history, temporary rows,
 * import marks, resume read flags and per-user settings. Nothing here goes through the service
 * calls directly, so a method's result depends on the local store and, for some, on a login record
 * being present. The store object exists from the constructor on, but init() opens the database,
 * so init() comes first. Many methods only turn the store's bool into 0 or -1. The import marks
 * are built on the temporary rows, and the settings take their owner's id from m_loginUser under
 * m_stateLock.
 */
#include "data/center/DataCenterOpt.h"

#include "convert/AccountRecords.h"
#include "convert/LoginUserRecord.h"
#include "convert/OtherRecords.h"
#include "convert/QtText.h"
#include "convert/SocialRecords.h"
#include "data/SharedHelpers.h"
#include "data/localdb/CodeNames.h"
#include "data/localdb/LocalDbOpt.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMutexLocker>

QString DataCenterOpt::getCodeName(CodeKind kind, const QString& code)
{
    // An empty code has no name, so the store is not asked.
    if (code.isEmpty())
        return QString();
    return m_localDb->codeName(kind, code);
}

QString DataCenterOpt::getCodeNames(CodeKind kind, const QString& codes)
{
    return m_localDb->codeNames(kind, codes);
}

void DataCenterOpt::readCodeNames(CodeNameBatch& batch)
{
    m_localDb->readCodeNames(batch);
}

// Builds one "code|name" entry per code, joined with ";". A code whose name is empty or equal to
// the code itself gets nothing before the bar: the parts "01" and "02", where only "01" has a name
// "X", give "01|X;|02".
QString DataCenterOpt::getCodeNamePairs(CodeKind kind, const QString& codes)
{
    const QStringList parts = splitCodeList(codes);
    QString out;
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        // A skipped part adds neither an entry nor its separator.
        if (part.isEmpty())
            continue;
        const QString name = getCodeName(kind, part);
        if (name == part)
            out += QLatin1Char('|') + name;
        else if (!name.isEmpty())
            out += part + QLatin1Char('|') + name;
        else
            out += QLatin1Char('|') + part;
        // Decided by position in the list, not by what follows: each non-empty part except the
        // last one is followed by ";".
        if (i != parts.size() - 1)
            out += QLatin1Char(';');
    }
    return out;
}

int DataCenterOpt::findCode(const QString& typeCode, const QString& code, QString& typeName, QString& name)
{
    return m_localDb->queryCodeNames(typeCode, code, typeName, name) ? 0 : -1;
}

int DataCenterOpt::getCodeList(CodeKind kind, QVector<CodeItem*>& out)
{
    if (m_localDb->codeList(kind, out))
        return 0;
    // The last error is kept per thread, so the caller must read it on the thread that made this
    // call.
    setLastError(QStringLiteral("DataOpt_Error"));
    return -1;
}

int DataCenterOpt::loadCodeTables()
{
    m_localDb->preloadCodeLists();
    // Reports success whatever the preload did; callers cannot learn of a failure here.
    return 0;
}

int DataCenterOpt::saveChatRecord(const ChatHistoryRecord& record)
{
    return m_localDb->saveChatRecord(record) ? 0 : -1;
}

bool DataCenterOpt::hasChatMessage(const QString& fromId, const QString& toId, const QString& personOrGroup,
                                   const QString& msgId, const QString& text, const QString& serverId)
{
    return m_localDb->hasChatMessage(fromId, toId, personOrGroup, msgId, text, serverId);
}

int DataCenterOpt::deleteChatMessage(const QString& fromId, const QString& msgId)
{
    return m_localDb->deleteChatMessage(fromId, msgId) ? 0 : -1;
}

QString DataCenterOpt::newestChatTime(const QString& conversationId, const QString& ownId)
{
    return m_localDb->newestChatTime(conversationId, ownId);
}

int DataCenterOpt::getUnreadChatRecords(const QString& conversationId, const QString& ownId,
                                        QVector<ChatHistoryRecord>& out)
{
    return m_localDb->fetchUnreadChatRecords(conversationId, ownId, out) ? 0 : -1;
}

int DataCenterOpt::chatConversationEnds(const QString& userId, const QStringList& groupIds,
                                        QVector<ChatConversationEnd>& persons, QVector<ChatConversationEnd>& groups)
{
    return m_localDb->chatConversationEnds(userId, groupIds, persons, groups) ? 0 : -1;
}

int DataCenterOpt::searchChatHistory(const QString& firstId, const QString& secondId, QVector<ChatHistoryRecord>& out,
                                     const QString& personOrGroup, const QString& keyword)
{
    return m_localDb->searchChatHistory(firstId, secondId, out, personOrGroup, keyword) ? 0 : -1;
}

int DataCenterOpt::deleteChatHistory(const QString& id)
{
    // An id longer than 19 characters names a person: the conversation with
    // the logged-in account, which needs a user.
    if (id.size() > 19 && !hasUser())
        return -1;
    // Ids of up to 19 characters reach this without a login check; -1 stands for a missing user as
    // well as for a failed delete.
    return m_localDb->deleteChatHistory(id) ? 0 : -1;
}

int DataCenterOpt::saveTempData(const QVector<TempDataRecord>& rows)
{
    return m_localDb->saveTempData(rows) ? 0 : -1;
}

int DataCenterOpt::replaceTempData(const TempDataRecord& row, const QString& prefix)
{
    return m_localDb->replaceTempData(row, prefix) ? 0 : -1;
}

int DataCenterOpt::getTempData(const QString& type, const QString& key, const QString& prefix,
                               QVector<TempDataRecord>& out)
{
    return m_localDb->queryTempData(type, key, prefix, out) ? 0 : -1;
}

namespace {

// A file as the automatic import knows it wherever it lies: the SHA-256 of
// its bytes; empty when it cannot be read.
QString importContentMark(const QString& path)
{
    QFile file(path);
    // addData reads the open file through to its end, so the mark covers the whole content and
    // does not depend on name or folder. A readable file of zero bytes still gets a mark, the same
    // one for all such files; only a failed open or read gives "".
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

TempDataRecord importRow(const char* type, const QString& key, const QString& value)
{
    TempDataRecord row;
    row.type = type;
    row.key = qk::toStdString(key);
    row.value = qk::toStdString(value);
    row.createtime = qk::toStdString(currentDateTimeString());
    row.delFlag = "0";
    return row;
}

} // namespace

// A query that can also write: a match by content adds a path row for the new place. The path is
// looked up first because that spares reading and hashing the file.
bool DataCenterOpt::findImportTempData(const QString& key, const QString& value)
{
    // The path itself, not every path it begins: "a.doc" is not marked by
    // "a.docx".
    if (m_localDb->hasTempData(QStringLiteral("import"), key, value))
        return true;
    // Taken before under another path (its catalogue's folder renamed or
    // moved): known by its content, and by its new path from now on.
    const QString mark = importContentMark(value);
    // An unreadable file has no mark and counts as not imported.
    if (mark.isEmpty() || !m_localDb->hasTempData(QStringLiteral("importContent"), key, mark))
        return false;
    QVector<TempDataRecord> rows;
    rows.append(importRow("import", key, value));
    // The outcome is not checked: the file is known either way, and without the new row the next
    // lookup simply goes by content again.
    saveTempData(rows);
    return true;
}

int DataCenterOpt::saveImportTempData(const QString& key, const QString& value)
{
    QVector<TempDataRecord> rows;
    rows.append(importRow("import", key, value));
    // The content row is what lets findImportTempData recognise the file after a move. If the file
    // cannot be read now, only its path is marked, and it is found under that path alone.
    const QString mark = importContentMark(value);
    if (!mark.isEmpty())
        rows << importRow("importContent", key, mark);
    return saveTempData(rows);
}

bool DataCenterOpt::isResumeReadRecently(const QString& resumeId)
{
    if (resumeId.isEmpty() || !hasUser())
        return false;
    return m_localDb->isResumeReadRecently(resumeId);
}

// Returns 0 when stored, -1 without a user and 1 when the store refuses, so the two failures can
// be told apart.
int DataCenterOpt::saveResumeReadFlag(const QString& resumeId)
{
    if (!hasUser())
        return -1;
    return m_localDb->saveResumeReadFlag(resumeId) ? 0 : 1;
}

int DataCenterOpt::setPersonalConfig(const QString& key, const QString& value)
{
    // The id is copied inside the locked block and the store is called after it, so m_stateLock is
    // not held during database work.
    QString hrId;
    {
        QMutexLocker lock(&m_stateLock);
        if (!m_loginUser)
            return -1;
        hrId = qk::toQString(m_loginUser->user.userInfoVo.id);
    }
    return m_localDb->savePersonCfg(hrId, key, value) ? 0 : -1;
}

QString DataCenterOpt::getPersonalConfig(const QString& key)
{
    QString hrId;
    {
        QMutexLocker lock(&m_stateLock);
        // Without a login there is no owner to look up, and the caller gets an empty string rather
        // than an error.
        if (!m_loginUser)
            return QString();
        hrId = qk::toQString(m_loginUser->user.userInfoVo.id);
    }
    return m_localDb->queryPersonCfgValue(hrId, key);
}

int DataCenterOpt::execScriptStatement(const QString& statement)
{
    return m_localDb->execScriptStatement(statement) ? 0 : -1;
}
