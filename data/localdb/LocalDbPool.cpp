// Talent-pool catalogues and entries: saves and queries.
#include <QSqlQuery>
#include <algorithm>
#include <sqlite3.h>

#include "data/SharedHelpers.h"
#include "data/localdb/LocalDbPrivate.h"

using namespace localdb;

namespace {

using Lock = std::lock_guard<localdb::TurnLock>;

// Keeps the order of the list, so the nth placeholder of an IN list is bound to the nth id.
QVariantList toValues(const QStringList& list)
{
    QVariantList v;
    v.reserve(list.size());
    for (const QString& s : list)
        v << s;
    return v;
}

// Ends the transaction a call began itself: kept when every step went
// through, undone otherwise. An outer transaction is left to its owner.
bool endTransaction(LocalDbOpt& db, bool began, bool ok)
{
    // With began false the caller's transaction is still open: a failed step is only reported
    // here, and the owner has to act on the returned false.
    if (began) {
        if (ok)
            ok = db.commit();
        else
            db.rollback();
    }
    return ok;
}

// One pool entry from a row of "id, res_id, tc_id, create_by, create_time,
// del_flag, tp_id, ir_id, create_by_name", the columns both entry reads select.
TalentCatalogPoolRecord poolEntryRowOf(const QSqlQuery& q)
{
    TalentCatalogPoolRecord r;
    r.id = textOf(q.value(0));
    r.resId = textOf(q.value(1));
    r.tcId = textOf(q.value(2));
    r.lastModifyBy = textOf(q.value(3));
    r.lastModifyTime = textOf(q.value(4));
    r.delFlag = textOf(q.value(5));
    // Only the text "1" counts as deleted. Any other flag text gives 'U', so the record can be
    // handed back to a save, which looks at opFlag and not at delFlag.
    r.opFlag = r.delFlag == "1" ? 'D' : 'U';
    r.tpId = textOf(q.value(6));
    r.irId = textOf(q.value(7));
    r.lastModifyByName = textOf(q.value(8));
    return r;
}

// Set while the thread writes as a synchronisation, and while it runs one.
thread_local bool t_synchronising = false;
// The two flags differ in reach. t_synchronising keeps a write out of both the journal and the
// local count, while t_syncRun keeps it out of the local count only, so its entries are still
// journalled. Being thread-local, neither hides what other threads write meanwhile.
thread_local bool t_syncRun = false;

} // namespace

// Callers note the write before their statement runs, so a save that is refused or fails is
// counted too. Readers of the counters may see a change where there was none, which costs them a
// needless comparison at most. poolWriteMark reads the full count, the sync memo the local one.
void LocalDbOpt::Impl::notePoolWrite()
{
    poolWrites.fetch_add(1);
    if (!t_synchronising && !t_syncRun)
        localPoolWrites.fetch_add(1);
}

// For writes that select entries by catalogue and so don't know the ids they touch. One flag then
// stands for the whole table.
void LocalDbOpt::Impl::noteAllEntries()
{
    if (t_synchronising)
        return;
    std::lock_guard<std::mutex> lock(journalMutex);
    journal.all = true;
}

// Goes by entry id. Writes that know only the resumes use noteEntryResumes instead, and the
// journal keeps the two kinds of id apart.
void LocalDbOpt::Impl::noteEntry(const std::string& id)
{
    if (t_synchronising)
        return;
    std::lock_guard<std::mutex> lock(journalMutex);
    journal.entryIds.insert(id);
}

void LocalDbOpt::Impl::noteEntryResumes(const QStringList& resIds)
{
    if (t_synchronising)
        return;
    // The journal has a mutex of its own, so taking or returning it need not wait for the store's
    // lock. Where both are held, the store's lock is taken first; the opposite order could
    // deadlock with takeSyncMemo or keepSyncMemo.
    std::lock_guard<std::mutex> lock(journalMutex);
    for (const QString& id : resIds)
        journal.resIds.insert(id.toStdString());
}

LocalDbOpt::PoolWrites LocalDbOpt::takePoolWrites()
{
    std::lock_guard<std::mutex> lock(d->journalMutex);
    PoolWrites taken;
    // Swapping with an empty journal reads and clears it in one step under the mutex, so a note
    // made by another thread lands either in what is returned or in the fresh journal. A caller
    // that can't act on the notes gives them back through keepPoolWrites.
    std::swap(taken, d->journal);
    return taken;
}

// Merges instead of assigning, because other writes may have been noted since the journal was
// taken. With entry 5 handed back and entry 9 noted meanwhile, the journal then holds both.
void LocalDbOpt::keepPoolWrites(const PoolWrites& writes)
{
    std::lock_guard<std::mutex> lock(d->journalMutex);
    d->journal.all = d->journal.all || writes.all;
    d->journal.opened = d->journal.opened || writes.opened;
    d->journal.entryIds.insert(writes.entryIds.begin(), writes.entryIds.end());
    d->journal.resIds.insert(writes.resIds.begin(), writes.resIds.end());
}

// The returned pointer is a guard. It holds null, but a shared_ptr runs its deleter for null as
// well once the last copy goes. Keep it for as long as the writes last: a discarded result
// restores the flag at once. Release it on the thread that made it, since the deleter sets the
// flag of whichever thread runs it.
std::shared_ptr<void> LocalDbOpt::writeAsSynchronisation()
{
    // Remembering the former value lets guards nest. The outer one remembers false and the inner
    // one true, so releasing the inner leaves the flag set and releasing the outer clears it. They
    // must go in that order.
    const bool before = t_synchronising;
    t_synchronising = true;
    return std::shared_ptr<void>(nullptr, [before](void*) { t_synchronising = before; });
}

// The same kind of guard as writeAsSynchronisation, with the same rules on thread and nesting, but
// entries written under it still reach the journal.
std::shared_ptr<void> LocalDbOpt::runAsSynchronisation()
{
    const bool before = t_syncRun;
    t_syncRun = true;
    return std::shared_ptr<void>(nullptr, [before](void*) { t_syncRun = before; });
}

// The memo is good for one use: a stored one is deleted as it is read, so a run that breaks off
// leaves none behind and the next one starts without a tag. The mark and the writes are filled in
// on both outcomes, the tag only when true is returned. The journal is emptied either way, so the
// caller owns the notes even after false.
bool LocalDbOpt::takeSyncMemo(const QString& ownerId, QByteArray* tag, quint64* mark, PoolWrites* writes)
{
    // Under the store's lock, as every write notes itself under it: a
    // write is either in the journal taken here or after the mark.
    Lock lock(d->mutex);
    QString owner;
    QByteArray held;
    d->select(QStringLiteral("SELECT owner_id, relations_tag FROM QK_Sync_Memo"), {}, [&](QSqlQuery& q) {
        owner = q.value(0).toString();
        held = q.value(1).toByteArray();
    });
    // An empty owner or tag means there is no memo. keepSyncMemo refuses to store either, so the
    // test can't reject one it wrote.
    const bool found = !owner.isEmpty() && !held.isEmpty();
    if (found)
        d->exec(QStringLiteral("DELETE FROM QK_Sync_Memo"), {});
    *mark = d->localPoolWrites.load();
    *writes = takePoolWrites();
    // A memo of another owner has already been deleted at this point. It is not kept for that
    // owner's return.
    if (!found || owner != ownerId)
        return false;
    *tag = held;
    return true;
}

// Stores the tag only if the pool still stands as the synchronisation left it. Say takeSyncMemo
// gave mark 7: a user's write raises the local count to 8 and the memo is refused, while writes
// under either synchronisation guard leave it at 7. False therefore may just mean that the pool
// changed, not that the database failed.
bool LocalDbOpt::keepSyncMemo(const QString& ownerId, const QByteArray& tag, quint64 mark)
{
    Lock lock(d->mutex);
    {
        // The scope releases the journal before the database work starts. The store's lock stays
        // held, which keeps writers that note themselves under it out until the memo is stored.
        std::lock_guard<std::mutex> journal(d->journalMutex);
        if (!d->journal.empty())
            return false;
    }
    // An empty journal alone would not do. Someone may have taken the notes in between, and some
    // writes, such as renaming a catalogue, leave no note but do raise the count.
    if (d->localPoolWrites.load() != mark || ownerId.isEmpty() || tag.isEmpty())
        return false;
    // Delete and insert belong to one transaction, so the table holds at most this one memo, and a
    // failed insert undoes the delete if the transaction was begun here.
    const bool began = beginTransaction();
    bool ok = d->exec(QStringLiteral("DELETE FROM QK_Sync_Memo"), {})
              && d->exec(QStringLiteral("INSERT INTO QK_Sync_Memo (owner_id, relations_tag) VALUES (?, ?)"),
                         {ownerId, tag});
    return endTransaction(*this, began, ok);
}

// Has to run before the entries themselves are changed, because base is read from the live entries
// of the moment. A resume live in a and b that is moved to c and then to d ends as one row with
// base "a,b" and target "d". A resume without live entries gets an empty base.
bool LocalDbOpt::notePendingResumes(const QString& ownerId, const QString& createBy, const QStringList& resIds,
                                    const QString& op, const QString& target, const QString& time)
{
    Lock lock(d->mutex);
    const bool began = beginTransaction();
    bool ok = true;
    // After the first failure the remaining resumes are skipped, as the result is false whatever
    // they would give.
    for (const QString& resId : resIds) {
        // The first change keeps the resume's catalogues as the platform
        // last gave them.
        ok = ok
             && d->exec(QStringLiteral("INSERT OR IGNORE INTO QK_Pool_Pending (kind, id, owner_id, base) "
                                       "VALUES ('R', ?, ?, ifnull((SELECT group_concat(tc_id) FROM (SELECT DISTINCT "
                                       "tc_id FROM HR_Talent_Pool_Resume WHERE create_by = ? AND res_id = ? AND "
                                       "del_flag = '0' ORDER BY tc_id)), ''))"),
                        {resId, ownerId, createBy, resId})
             && d->exec(QStringLiteral("UPDATE QK_Pool_Pending SET op = ?, target = ?, change_time = ? "
                                       "WHERE kind = 'R' AND id = ?"),
                        {op, target.isNull() ? QStringLiteral("") : target, time, resId});
    }
    return endTransaction(*this, began, ok);
}

// Call it before saveTalentCatalog, which overwrites the time and the name kept here as base and
// base_name. An existing row is left alone by the INSERT, so a second rename changes op and
// change_time but not the first base. A catalogue that isn't in the table yet gets empty texts for
// both.
bool LocalDbOpt::notePendingCatalog(const QString& ownerId, const TalentCatalogRecord& catalog)
{
    Lock lock(d->mutex);
    const QString id = qk::toQString(catalog.id);
    const bool began = beginTransaction();
    bool ok = d->exec(QStringLiteral("INSERT OR IGNORE INTO QK_Pool_Pending (kind, id, owner_id, base, base_name) "
                                     "VALUES ('C', ?, ?, ifnull((SELECT last_modify_time FROM HR_Talent_Catalog "
                                     "WHERE id = ?), ''), ifnull((SELECT catalog_name FROM HR_Talent_Catalog "
                                     "WHERE id = ?), ''))"),
                      {id, ownerId, id, id})
              && d->exec(
                  QStringLiteral("UPDATE QK_Pool_Pending SET op = ?, change_time = ? WHERE kind = 'C' AND id = ?"),
                  {catalog.opFlag == 'D' ? QStringLiteral("D") : QStringLiteral("U"),
                   qk::toQString(catalog.lastModifyTime), id});
    return endTransaction(*this, began, ok);
}

// Appends to out without clearing it. Sorting by kind puts the catalogues ('C') before the resumes
// ('R').
bool LocalDbOpt::queryPendingPoolChanges(const QString& ownerId, QVector<PendingPoolChange>& out)
{
    Lock lock(d->mutex);
    return d->select(QStringLiteral("SELECT kind, id, op, target, change_time, base, base_name FROM QK_Pool_Pending "
                                    "WHERE owner_id = ? ORDER BY kind, id"),
                     {ownerId}, [&](QSqlQuery& q) {
                         PendingPoolChange c;
                         // Any kind other than "C" is read as a resume change.
                         c.kind = q.value(0).toString() == QLatin1String("C") ? 'C' : 'R';
                         c.id = q.value(1).toString();
                         c.op = q.value(2).toString();
                         c.target = q.value(3).toString();
                         c.time = q.value(4).toString();
                         c.base = q.value(5).toString();
                         c.baseName = q.value(6).toString();
                         out << c;
                     });
}

// A change is forgotten only if it still looks as it did when it was read. If the user moves the
// resume again while the first move is being settled, op, target or change_time differs, the
// DELETE matches nothing and the newer change stays pending. The call still returns true then.
bool LocalDbOpt::forgetPendingPoolChanges(const QVector<PendingPoolChange>& settled)
{
    Lock lock(d->mutex);
    const bool began = beginTransaction();
    bool ok = true;
    for (const PendingPoolChange& c : settled)
        ok = ok
             && d->exec(
                 QStringLiteral("DELETE FROM QK_Pool_Pending WHERE kind = ? AND id = ? AND op = ? AND target = ? "
                                "AND change_time = ?"),
                 {QString(QLatin1Char(c.kind)), c.id, c.op, c.target.isNull() ? QStringLiteral("") : c.target, c.time});
    // The null test on target above mirrors notePendingResumes. A null string would be bound as
    // NULL, and "target = NULL" matches no row, so both sides use the empty text.
    return endTransaction(*this, began, ok);
}

// Forgets by kind and id alone, whatever the change says by now. Use the other overload when a
// newer change must survive.
bool LocalDbOpt::forgetPendingPoolChanges(char kind, const QStringList& ids)
{
    if (ids.isEmpty())
        return true;
    Lock lock(d->mutex);
    const InList in(ids);
    // The kind is the first placeholder of the statement, so it has to precede the ids.
    QVariantList values{QString(QLatin1Char(kind))};
    values += in.values;
    return d->exec(QStringLiteral("DELETE FROM QK_Pool_Pending WHERE kind = ? AND id IN (%1)").arg(in.marks), values);
}

// Returns deleted entries as well, marked by opFlag 'D', and appends to out in order of id.
bool LocalDbOpt::queryPoolEntriesOfResume(const QString& createBy, const QString& resId,
                                          QVector<TalentCatalogPoolRecord>& out)
{
    Lock lock(d->mutex);
    return d->select(QStringLiteral("SELECT id, res_id, tc_id, create_by, create_time, del_flag, tp_id, ir_id, "
                                    "create_by_name FROM HR_Talent_Pool_Resume WHERE create_by = ? AND res_id = ? "
                                    "ORDER BY id"),
                     {createBy, resId}, [&](QSqlQuery& q) { out << poolEntryRowOf(q); });
}

// The person's name wins; an empty one is turned into NULL by NULLIF and gives way to the resume's
// own name. The LEFT JOIN keeps resumes that have no job seeker. An unknown resume and a failed
// query both give an empty name.
QString LocalDbOpt::resumePersonName(const QString& resId)
{
    Lock lock(d->mutex);
    QString name;
    d->select(QStringLiteral("SELECT ifnull(NULLIF(j.name, ''), r.resume_name) FROM JS_Resume r LEFT JOIN "
                             "JS_Job_Seeker j ON j.id = r.js_id WHERE r.id = ? LIMIT 1"),
              {resId}, [&](QSqlQuery& q) { name = q.value(0).toString(); });
    return name;
}

// The time works as a label: deleteCatalogPoolResumes writes the deletion's time into create_time
// of the entries it takes. Matching it brings back just those, while an entry of the same
// catalogue deleted earlier carries another time and stays deleted.
bool LocalDbOpt::restoreCatalogPoolResumesDeletedAt(const QString& catalogId, const QString& time)
{
    // A synchronisation's own write: the pass compares these entries next.
    Lock lock(d->mutex);
    d->notePoolWrite();
    return execSql(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET del_flag = '0' WHERE tc_id = ? AND del_flag = '1' "
                                  "AND create_time = ?"),
                   {catalogId, time});
}

// Finds the resumes that left the pool altogether with the catalogue. If x was in A and B and y
// only in A, deleting A yields y alone, since x still has a live entry in B. It must run after the
// entries were stamped and before they are restored, as it looks for del_flag '1' with that time.
bool LocalDbOpt::queryResumesTakenByCatalogDeletion(const QString& createBy, const QString& catalogId,
                                                    const QString& time, QStringList& resIds)
{
    Lock lock(d->mutex);
    return d->select(QStringLiteral("SELECT DISTINCT e.res_id FROM HR_Talent_Pool_Resume e WHERE e.create_by = ? "
                                    "AND e.tc_id = ? AND e.del_flag = '1' AND e.create_time = ? AND NOT EXISTS "
                                    "(SELECT 1 FROM HR_Talent_Pool_Resume o WHERE o.create_by = e.create_by "
                                    "AND o.res_id = e.res_id AND o.del_flag = '0') ORDER BY e.res_id"),
                     {createBy, catalogId, time}, [&](QSqlQuery& q) { resIds << q.value(0).toString(); });
}

// ---- saves -------------------------------------------------------------------------------------

bool LocalDbOpt::saveTalentCatalog(const TalentCatalogRecord& r, int mode)
{
    Lock lock(d->mutex);
    d->notePoolWrite();
    // Mode 0 only lifts the deletion mark and ignores the other fields of the record. Mode 3
    // writes the whole row.
    if (mode == 0)
        return execSql(QStringLiteral("UPDATE HR_Talent_Catalog SET del_flag = '0' WHERE id = ?"),
                       {qk::toQString(r.id)});
    if (mode != 3)
        return false;
    const bool deleted = r.opFlag == 'D';
    // A savepoint instead of a transaction, because saveTalentCatalogs calls this inside its own.
    // SQLite nests savepoints, and one opened outside a transaction commits when it is released.
    if (!execSql(QStringLiteral("SAVEPOINT save_catalog")))
        return false;
    // A catalogue keeps its place among its siblings; a new one comes last,
    // as the platform puts it.
    qint64 sortNo = 0;
    // Read before the row is replaced, since REPLACE drops the old row and its sort_no with it. A
    // catalogue at 4 stays at 4; a new one gets 10 if the highest is 9, and 1 in an empty table.
    // An existing row whose sort_no is NULL is put last as well.
    d->select(QStringLiteral("SELECT ifnull((SELECT sort_no FROM HR_Talent_Catalog WHERE id = ?), "
                             "(SELECT ifnull(MAX(sort_no), 0) + 1 FROM HR_Talent_Catalog))"),
              {qk::toQString(r.id)}, [&](QSqlQuery& q) { sortNo = q.value(0).toLongLong(); });
    SqlReplaceRow row(QStringLiteral("HR_Talent_Catalog"));
    row.setValue(QStringLiteral("sort_no"), QString::number(sortNo));
    row.setValue(QStringLiteral("id"), r.id);
    row.setValue(QStringLiteral("hr_id"), r.hrId);
    row.setValue(QStringLiteral("catalog_name"), r.catalogName);
    row.setValue(QStringLiteral("father_catalog"), r.fatherCatalogId);
    // The owner stands in for both modifier and creator, and the modification time for both times.
    // Columns not set here are not carried over from the old row.
    row.setValue(QStringLiteral("last_modify_by"), r.hrId);
    row.setValue(QStringLiteral("last_modify_time"), r.lastModifyTime);
    row.setValue(QStringLiteral("create_by"), r.hrId);
    row.setValue(QStringLiteral("create_time"), r.lastModifyTime);
    row.setValue(QStringLiteral("del_flag"), deleted ? "1" : "0");
    bool ok = execSql(row);
    // A deleted catalogue takes its entries with it; otherwise entries that
    // a restore made live again would still count in the pool.
    if (ok && deleted)
        d->noteAllEntries();
    // Leaves create_time alone, so entries flagged here don't receive the deletion's time. If the
    // deletion is to be found by its time later, deleteCatalogPoolResumes has to stamp them before
    // this save runs.
    if (ok && deleted)
        ok = execSql(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET del_flag = '1' "
                                    "WHERE tc_id = ? AND del_flag <> '1'"),
                     {qk::toQString(r.id)});
    // ROLLBACK TO undoes the steps but leaves the savepoint itself open, so the RELEASE below is
    // needed on both paths.
    if (!ok)
        execSql(QStringLiteral("ROLLBACK TO save_catalog"));
    execSql(QStringLiteral("RELEASE save_catalog"));
    return ok;
}

// Numbers the catalogues from 1 in the order given. Those missing from the list keep their number,
// and ids that aren't in the table change nothing. The order is not counted as a pool write.
bool LocalDbOpt::keepCatalogOrder(const QStringList& ids)
{
    Lock lock(d->mutex);
    const bool began = beginTransaction();
    bool ok = true;
    // IS NOT also matches rows whose sort_no is NULL, which "<>" would pass over, and it spares
    // rewriting rows that already hold the right number.
    for (int i = 0; i < ids.size(); ++i)
        ok = ok
             && d->exec(QStringLiteral("UPDATE HR_Talent_Catalog SET sort_no = ? WHERE id = ? AND sort_no IS NOT ?"),
                        {i + 1, ids[i], i + 1});
    return endTransaction(*this, began, ok);
}

bool LocalDbOpt::saveTalentCatalogs(const QVector<TalentCatalogRecord>& records)
{
    Lock lock(d->mutex);
    const bool began = beginTransaction();
    bool ok = true;
    // The save stands before "&& ok", so each record is tried even after one has failed. Swapping
    // the operands would stop at the first failure. The save takes the store's lock again, so that
    // lock has to be re-entrant for its thread.
    for (const TalentCatalogRecord& r : records)
        ok = saveTalentCatalog(r, 3) && ok;
    // Commits what went through even if some records failed, unlike endTransaction, which would
    // undo all of it. False then means at least one record is missing, not that nothing was saved.
    if (began)
        ok = commit() && ok;
    return ok;
}

// Mode 0 lifts the deletion mark only, mode 3 replaces the whole row, and other modes are refused.
// The entry is noted under the same lock hold as the write, which is what lets takeSyncMemo draw a
// clean line between journal and mark.
bool LocalDbOpt::savePoolResume(const TalentCatalogPoolRecord& r, int mode)
{
    Lock lock(d->mutex);
    d->notePoolWrite();
    d->noteEntry(r.id);
    if (mode == 0)
        return execSql(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET del_flag = '0' WHERE id = ?"),
                       {qk::toQString(r.id)});
    if (mode != 3)
        return false;
    SqlReplaceRow row(QStringLiteral("HR_Talent_Pool_Resume"));
    row.setValue(QStringLiteral("id"), r.id);
    row.setValue(QStringLiteral("tc_id"), r.tcId);
    row.setValue(QStringLiteral("tp_id"), r.tpId);
    row.setValue(QStringLiteral("res_id"), r.resId);
    row.setValue(QStringLiteral("ir_id"), r.irId);
    // The record's lastModify fields are stored in the create columns, and the pool queries filter
    // on create_by. Changing lastModifyBy thus moves the entry to another creator's pool.
    row.setValue(QStringLiteral("create_by"), r.lastModifyBy);
    row.setValue(QStringLiteral("create_by_name"), r.lastModifyByName);
    row.setValue(QStringLiteral("create_time"), r.lastModifyTime);
    // Only opFlag decides; the record's delFlag is not consulted.
    row.setValue(QStringLiteral("del_flag"), r.opFlag == 'D' ? "1" : "0");
    return execSql(row);
}

bool LocalDbOpt::savePoolResumes(const QVector<TalentCatalogPoolRecord>& records)
{
    Lock lock(d->mutex);
    const bool began = beginTransaction();
    bool ok = true;
    // A synchronisation writes its relations a thousand at a time: one
    // statement for all, the values bound as they came.
    static const QString kSql = QStringLiteral(
        "REPLACE INTO HR_Talent_Pool_Resume (\"id\",\"tc_id\",\"tp_id\",\"res_id\",\"ir_id\","
        "\"create_by\",\"create_by_name\",\"create_time\",\"del_flag\") VALUES (?,?,?,?,?,?,?,?,?)");
    sqlite3_stmt* st = d->rawStatement(kSql);
    // Each record is tried, and the successful ones are committed below even when others fail.
    for (const TalentCatalogPoolRecord& r : records) {
        // Without the prepared statement the records go one by one through savePoolResume, which
        // makes its own notes. The direct path has to make the same two notes itself.
        if (!st) {
            ok = savePoolResume(r, 3) && ok;
            continue;
        }
        d->notePoolWrite();
        d->noteEntry(r.id);
        int at = 0;
        // The order must follow the column list of the statement: SQLite counts parameters from 1,
        // so the eight texts take 1 to 8 and the flag takes 9. SQLITE_STATIC makes SQLite use the
        // strings in place, which works because the records outlive the step. All nine are bound
        // anew for each row, so nothing is left over from the one before.
        for (const std::string* value :
             {&r.id, &r.tcId, &r.tpId, &r.resId, &r.irId, &r.lastModifyBy, &r.lastModifyByName, &r.lastModifyTime})
            sqlite3_bind_text(st, ++at, value->data(), int(value->size()), SQLITE_STATIC);
        sqlite3_bind_text(st, ++at, r.opFlag == 'D' ? "1" : "0", 1, SQLITE_STATIC);
        ok = d->stepRaw(st) && ok;
    }
    if (began)
        ok = commit() && ok;
    return ok;
}

bool LocalDbOpt::saveTalentPoolRecord(const TalentPoolRecord& r, int mode)
{
    Lock lock(d->mutex);
    if (mode == 0)
        return execSql(QStringLiteral("UPDATE HR_Talent_Pool_Record SET del_flag = '0' WHERE id = ?"),
                       {qk::toQString(r.id)});
    // A full save needs the signed-in user for create_by, while lifting a deletion mark in mode 0
    // works without one. This table is separate from the pool entries, so nothing is noted for the
    // synchronisation.
    if (mode != 3 || !d->hasUser)
        return false;
    SqlReplaceRow row(QStringLiteral("HR_Talent_Pool_Record"));
    row.setValue(QStringLiteral("id"), r.id);
    row.setValue(QStringLiteral("tc_id"), r.tcId);
    row.setValue(QStringLiteral("put_in_time"), r.putInTime);
    row.setValue(QStringLiteral("td_id"), r.tdId);
    row.setValue(QStringLiteral("create_by"), d->user.hrUserId);
    row.setValue(QStringLiteral("create_time"), currentDateTimeString());
    row.setValue(QStringLiteral("del_flag"), QStringLiteral("0"));
    return execSql(row);
}

bool LocalDbOpt::saveInauguralHistoryRecord(const InauguralHistoryRecord& r, int mode)
{
    Lock lock(d->mutex);
    if (mode == 0)
        return execSql(QStringLiteral("UPDATE HR_Inaugural_History_Record SET del_flag = '0' WHERE id = ?"),
                       {qk::toQString(r.id)});
    if (mode != 3 || !d->hasUser)
        return false;
    // Taken once, so that the creation and modification times of the row are equal.
    const QString now = currentDateTimeString();
    SqlReplaceRow row(QStringLiteral("HR_Inaugural_History_Record"));
    row.setValue(QStringLiteral("id"), r.id);
    row.setValue(QStringLiteral("group_name"), r.groupName);
    row.setValue(QStringLiteral("position_name"), r.positionName);
    row.setValue(QStringLiteral("hr_id"), r.hrId);
    row.setValue(QStringLiteral("res_id"), r.resId);
    row.setValue(QStringLiteral("inaugural_time"), r.inauguralTime);
    row.setValue(QStringLiteral("leave_office_time"), r.leaveOfficeTime);
    row.setValue(QStringLiteral("purchaser"), r.purchaser);
    row.setValue(QStringLiteral("last_modify_by"), d->user.hrUserId);
    row.setValue(QStringLiteral("last_modify_time"), now);
    row.setValue(QStringLiteral("create_by"), d->user.hrUserId);
    row.setValue(QStringLiteral("create_time"), now);
    row.setValue(QStringLiteral("del_flag"), QStringLiteral("0"));
    row.setValue(QStringLiteral("inaugural_status"), r.inauguralStatus);
    return execSql(row);
}

bool LocalDbOpt::saveImportRecord(const ImportRecord& r, int mode)
{
    Lock lock(d->mutex);
    if (mode == 0)
        return execSql(QStringLiteral("UPDATE HR_Import_Record SET del_flag = '0' WHERE id = ?"),
                       {qk::toQString(r.id)});
    // The creator and create_time come from the session and the clock; hr_id and import_time come
    // from the record and may differ from them.
    if (mode != 3 || !d->hasUser)
        return false;
    SqlReplaceRow row(QStringLiteral("HR_Import_Record"));
    row.setValue(QStringLiteral("id"), r.id);
    row.setValue(QStringLiteral("hr_id"), r.hrId);
    row.setValue(QStringLiteral("import_num"), r.importNum);
    row.setValue(QStringLiteral("import_time"), r.importTime);
    row.setValue(QStringLiteral("create_by"), d->user.hrUserId);
    row.setValue(QStringLiteral("create_time"), currentDateTimeString());
    row.setValue(QStringLiteral("del_flag"), QStringLiteral("0"));
    return execSql(row);
}

// ---- pool entries --------------------------------------------------------------------------------

bool LocalDbOpt::movePoolResumes(const QString& createBy, const QStringList& resIds, const QString& catalogId,
                                 const QString& createTime)
{
    Lock lock(d->mutex);
    d->notePoolWrite();
    d->noteEntryResumes(resIds);
    // Nothing to move counts as success as long as the database is open. The write has been
    // counted by then all the same.
    if (resIds.isEmpty())
        return isOpen();
    // A resume kept in several catalogues leaves all of them: one entry
    // (the one already in the target, else a live one) goes to the target,
    // the others are deleted where they are. The target then lists it once,
    // and the platform learns of each entry where it went.
    const QString kept = QStringLiteral(
        "(SELECT k.id FROM HR_Talent_Pool_Resume k WHERE k.create_by = HR_Talent_Pool_Resume.create_by "
        "AND k.res_id = HR_Talent_Pool_Resume.res_id "
        "ORDER BY k.tc_id = ? DESC, k.del_flag = '0' DESC, k.rowid LIMIT 1)");
    // One set of placeholders serves both updates, so each value list has to carry the ids at the
    // same place, between the creator and the closing catalogue.
    const QString ids = placeholders(resIds.size());
    const bool began = beginTransaction();
    // Values go by position in the finished text. The subquery for the kept entry comes last in
    // the WHERE clause, so its catalogue id ends the list.
    QVariantList left{createTime, createBy};
    left += toValues(resIds);
    left << catalogId;
    // Moving x to B, with live entries in A and B: B's entry ranks first for being in the target,
    // and A's is deleted with the new time. With live entries in A and C only, the one with the
    // lower rowid is kept and the other is deleted.
    bool ok = execSql(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET del_flag = '1', create_time = ? "
                                     "WHERE create_by = ? AND res_id IN (%1) AND del_flag = '0' AND id <> %2")
                          .arg(ids, kept),
                      left);
    QVariantList moved{catalogId, createTime, createBy};
    moved += toValues(resIds);
    moved << catalogId;
    // The subquery picks the same entry as before, because the first update only deleted entries
    // ranked below it; that is why the deletion can come first. The kept entry may itself be a
    // deleted one, so a resume with no live entry comes back into the pool here.
    ok = ok
         && execSql(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET del_flag = '0', tc_id = ?, create_time = ? "
                                   "WHERE create_by = ? AND res_id IN (%1) AND id = %2")
                        .arg(ids, kept),
                    moved);
    return endTransaction(*this, began, ok);
}

// Takes the resumes out of all the creator's catalogues. There is no test of del_flag, so entries
// deleted before get the new time too and no longer answer to the time of an earlier catalogue
// deletion.
bool LocalDbOpt::deletePoolResumes(const QString& createBy, const QStringList& resIds, const QString& createTime)
{
    Lock lock(d->mutex);
    d->notePoolWrite();
    d->noteEntryResumes(resIds);
    if (resIds.isEmpty())
        return isOpen();
    QVariantList v{createTime, createBy};
    v += toValues(resIds);
    return execSql(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET del_flag = '1', create_time = ? "
                                  "WHERE create_by = ? AND res_id IN (%1)")
                       .arg(placeholders(resIds.size())),
                   v);
}

// Brings back every entry of the catalogue, whenever it was deleted;
// restoreCatalogPoolResumesDeletedAt is the narrower form. The ids aren't known here, so the
// journal is told that all entries may have changed.
bool LocalDbOpt::restoreCatalogPoolResumes(const QString& catalogId)
{
    Lock lock(d->mutex);
    d->notePoolWrite();
    d->noteAllEntries();
    return execSql(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET del_flag = '0' WHERE tc_id = ?"), {catalogId});
}

// The time becomes the label by which this deletion is found again. Touching live entries only
// keeps the label of older ones: an entry deleted at time 1 still says 1 after the catalogue goes
// at time 2, so undoing time 2 leaves it deleted.
bool LocalDbOpt::deleteCatalogPoolResumes(const QString& catalogId, const QString& time)
{
    Lock lock(d->mutex);
    d->notePoolWrite();
    return execSql(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET del_flag = '1', create_time = ? "
                                  "WHERE tc_id = ? AND del_flag = '0'"),
                   {time, catalogId});
}

// Deleted entries don't count. A failed query also gives false, just like a resume that isn't in
// the pool.
bool LocalDbOpt::existsPoolResume(const QString& createBy, const QString& resId)
{
    Lock lock(d->mutex);
    bool found = false;
    d->select(QStringLiteral("SELECT 1 FROM HR_Talent_Pool_Resume WHERE create_by = ? AND res_id = ? "
                             "AND del_flag = '0' LIMIT 1"),
              {createBy, resId}, [&](QSqlQuery&) { found = true; });
    return found;
}

// The entry keeps its id, catalogue and create_time and only points to another resume. A
// comparison by time alone would miss the change; the journal and the digest show it.
bool LocalDbOpt::updatePoolResumeResId(const QString& entryId, const QString& newResId)
{
    Lock lock(d->mutex);
    d->notePoolWrite();
    d->noteEntry(entryId.toStdString());
    return execSql(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET res_id = ? WHERE id = ?"), {newResId, entryId});
}

// Deleted entries are considered too. With several entries for the resume, which one answers is
// left to SQLite, as no order is given. The out parameters stay untouched when false is returned.
bool LocalDbOpt::queryPoolResumeCreatorName(const QString& createBy, const QString& resId, QString& name,
                                            QString& entryId)
{
    Lock lock(d->mutex);
    bool found = false;
    d->select(QStringLiteral("SELECT create_by_name, id FROM HR_Talent_Pool_Resume "
                             "WHERE res_id = ? AND create_by = ? LIMIT 1"),
              {resId, createBy}, [&](QSqlQuery& q) {
                  found = true;
                  name = q.value(0).toString();
                  entryId = q.value(1).toString();
              });
    return found;
}

namespace {

// Rows of the pool table looked at in one slice of the readings below. They
// read on the calling thread's own connection (WAL: a snapshot of their own
// per statement) and touch nothing the lock keeps, so they read without it:
// a page's search never waits for them. A slice walks its range of rows
// only: the planner would rather take the creator index, and every slice
// would then walk all of the creator's entries.
const sqlite3_int64 kSliceRows = 2048;

std::string columnText(sqlite3_stmt* st, int column)
{
    // The text is fetched before its length, since sqlite3_column_bytes then gives the size of
    // that UTF-8 form. NULL becomes an empty string.
    const unsigned char* text = sqlite3_column_text(st, column);
    return text ? std::string(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(st, column)))
                : std::string();
}

// Gives 0 for an empty table and -1 on failure, so callers can tell the two apart. The table name
// is pasted into the statement because SQL can't bind a name, so it must be a fixed one from the
// code.
sqlite3_int64 maxRowid(LocalDbOpt::Impl* d, const QString& table)
{
    sqlite3_stmt* st = d->rawStatement(QStringLiteral("SELECT ifnull(MAX(rowid), 0) FROM %1").arg(table));
    if (!st || sqlite3_step(st) != SQLITE_ROW)
        return -1;
    const sqlite3_int64 n = sqlite3_column_int64(st, 0);
    // Ends the read, so the statement doesn't hold on to its snapshot. The value has to be fetched
    // first.
    sqlite3_reset(st);
    return n;
}

// Two 64-bit FNV-1a lanes over length-prefixed texts.
struct Digest
{
    quint64 a = 14695981039346656037ull;
    quint64 b = 0x9ae16a3b2f90404full;
    void add(const char* p, size_t n)
    {
        // The length keeps neighbouring fields apart: without it "ab","c" and "a","bc" would feed
        // the same bytes. It goes in with the machine's own byte order, so digests compare only
        // between machines that share it.
        const quint64 length = n;
        bytes(reinterpret_cast<const char*>(&length), sizeof length);
        bytes(p, n);
    }
    void add(const std::string& s) { add(s.data(), s.size()); }
    void bytes(const char* p, size_t n)
    {
        for (size_t i = 0; i < n; ++i) {
            // Both lanes multiply by the same prime, 1099511628211 being 0x100000001b3. They part
            // through their start values and the constant added in the second. Overflow simply
            // wraps, as the type is unsigned.
            a = (a ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
            b = (b ^ static_cast<unsigned char>(p[i])) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
        }
    }
};

} // namespace

// Lists the resumes in the user's live entries that someone else modified last. A resume missing
// from JS_Resume is listed too, because the NOT EXISTS then finds no row. On failure resIds is
// left as it was.
bool LocalDbOpt::queryPoolResumeIdsNotModifiedBy(const QString& userId, QVector<QString>* resIds)
{
    // Slice by slice of the pool table; the ids come out distinct and in
    // byte order. The resumes are looked up in two indexes only: their rows
    // hold the whole resumes, and reading them all would bring the most of
    // a large pool's file into memory at every synchronisation.
    const QByteArray user = userId.toUtf8();
    std::vector<std::string> found;
    sqlite3_int64 end = -1;
    for (sqlite3_int64 from = 0;; from += kSliceRows) {
        // The highest rowid is read once and then kept, so rows added meanwhile can't prolong the
        // loop. With 5000 the slices start at 0, 2048 and 4096, and 6144 ends it. An empty table
        // gives 0 and ends it before the first slice.
        if (end < 0 && (end = maxRowid(d.get(), QStringLiteral("HR_Talent_Pool_Resume"))) < 0)
            return false;
        if (from >= end)
            break;
        // Only rowid and last_modify_by of r are used, and an index holds both. Asking for another
        // column of r would bring back the reading of whole resume rows.
        sqlite3_stmt* st = d->rawStatement(QStringLiteral(
            "SELECT p.res_id FROM HR_Talent_Pool_Resume p NOT INDEXED WHERE p.rowid > ? AND p.rowid <= ? "
            "AND p.create_by = ? AND p.del_flag = '0' AND p.res_id IS NOT NULL "
            "AND NOT EXISTS (SELECT 1 FROM JS_Resume r INDEXED BY idx_js_resume_modifier WHERE r.last_modify_by = ? "
            "AND r.rowid = (SELECT s.rowid FROM JS_Resume s WHERE s.id = p.res_id))"));
        if (!st)
            return false;
        sqlite3_bind_int64(st, 1, from);
        sqlite3_bind_int64(st, 2, from + kSliceRows);
        // Bound without a copy, so the byte array has to live until the loop is done.
        sqlite3_bind_text(st, 3, user.constData(), user.size(), SQLITE_STATIC);
        sqlite3_bind_text(st, 4, user.constData(), user.size(), SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            found.push_back(columnText(st, 0));
        sqlite3_reset(st);
        // The last argument sets the counter back to zero, so each slice reports its own steps and
        // not a running total. The hook is called after the reset, when this statement has no read
        // open.
        const int steps = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 1);
        if (sliceEndSeam())
            sliceEndSeam()(steps);
    }
    std::sort(found.begin(), found.end());
    // A resume kept in three catalogues is found three times and listed once. Removing repeats
    // this way relies on the sort before it.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // A null pointer is accepted; the ids are otherwise added behind what the list already holds.
    if (resIds) {
        resIds->reserve(resIds->size() + int(found.size()));
        for (const std::string& id : found)
            *resIds << QString::fromStdString(id);
    }
    return true;
}

// ---- synchronisation ---------------------------------------------------------------------------

quint64 LocalDbOpt::poolWriteMark() const
{
    // Counts synchronised writes as well as local ones. It is read without the store's lock, and
    // writes are counted before they run, so a mark may already include a write that is still
    // under way.
    return d->poolWrites.load();
}

// Has to feed the same fields in the same order as queryPoolEntryStates, or unchanged entries
// would look different. A column added to the saves belongs in both.
void LocalDbOpt::poolEntryDigest(const TalentCatalogPoolRecord& r, quint64 digest[2])
{
    // The columns as savePoolResume writes them.
    Digest h;
    for (const std::string* text :
         {&r.id, &r.tcId, &r.tpId, &r.resId, &r.irId, &r.lastModifyBy, &r.lastModifyByName, &r.lastModifyTime})
        h.add(*text);
    h.add(r.opFlag == 'D' ? "1" : "0", 1);
    digest[0] = h.a;
    digest[1] = h.b;
}

// Gives the state of all the creator's entries, deleted ones included, so that records can be
// compared by digest without loading them. The slices and the fixed end work as in
// queryPoolResumeIdsNotModifiedBy.
bool LocalDbOpt::queryPoolEntryStates(const QString& creatorId, std::vector<PoolEntryState>& out)
{
    const QByteArray creator = creatorId.toUtf8();
    std::vector<std::pair<sqlite3_int64, PoolEntryState>> rows;
    sqlite3_int64 end = -1;
    for (sqlite3_int64 from = 0;; from += kSliceRows) {
        if (end < 0 && (end = maxRowid(d.get(), QStringLiteral("HR_Talent_Pool_Resume"))) < 0)
            return false;
        if (from >= end)
            break;
        sqlite3_stmt* st = d->rawStatement(QStringLiteral(
            "SELECT rowid, id, tc_id, tp_id, res_id, ir_id, create_by, create_by_name, create_time, del_flag "
            "FROM HR_Talent_Pool_Resume NOT INDEXED WHERE rowid > ? AND rowid <= ? AND create_by = ?"));
        if (!st)
            return false;
        sqlite3_bind_int64(st, 1, from);
        sqlite3_bind_int64(st, 2, from + kSliceRows);
        sqlite3_bind_text(st, 3, creator.constData(), creator.size(), SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            PoolEntryState e;
            e.id = columnText(st, 1);
            Digest h;
            // Columns 1 to 8 are the texts in the order poolEntryDigest uses; column 0 is the
            // rowid and stays out of the digest. NULL is hashed as an empty text, so a row with
            // NULL in tp_id equals a record whose tpId is empty.
            for (int column = 1; column <= 8; ++column) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
                h.add(text ? text : "", text ? size_t(sqlite3_column_bytes(st, column)) : 0);
            }
            const std::string flag = columnText(st, 9);
            // The flag is hashed as stored. A value other than "0" or "1" thus gives a digest
            // unlike that of a record, and the entry shows up as changed.
            h.add(flag == "1" ? "1" : flag);
            e.digest[0] = h.a;
            e.digest[1] = h.b;
            e.createTime = columnText(st, 8);
            e.deleted = flag == "1";
            rows.emplace_back(sqlite3_column_int64(st, 0), std::move(e));
        }
        sqlite3_reset(st);
        const int steps = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 1);
        if (sliceEndSeam())
            sliceEndSeam()(steps);
    }
    // An entry rewritten between two slices moved to a later row and may
    // have been read twice: its later row counts.
    std::sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) {
        return x.second.id < y.second.id || (x.second.id == y.second.id && x.first < y.first);
    });
    // The caller's vector is cleared only now, so a failure further up leaves its contents alone.
    out.clear();
    out.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // Skips a reading if the next has the same id. An entry read at rows 10 and 5001 is passed
        // over at 10 and taken at 5001.
        if (i + 1 < rows.size() && rows[i + 1].second.id == rows[i].second.id)
            continue;
        out.push_back(std::move(rows[i].second));
    }
    return true;
}

// Deleted entries are returned too. Ids without an entry are simply absent, and the result need
// not follow the order of ids, so match it by id.
bool LocalDbOpt::queryPoolEntries(const QVector<QString>& ids, QVector<TalentCatalogPoolRecord>& out)
{
    Lock lock(d->mutex);
    QStringList list;
    for (const QString& id : ids)
        list << id;
    d->selectByIds(QStringLiteral("SELECT id, res_id, tc_id, create_by, create_time, del_flag, tp_id, ir_id, "
                                  "create_by_name FROM HR_Talent_Pool_Resume WHERE id IN (%1)"),
                   list, [&](QSqlQuery& q) { out << poolEntryRowOf(q); });
    return true;
}

bool LocalDbOpt::markPoolEntriesDeleted(const QVector<QString>& ids)
{
    bool ok = true;
    const int perTransaction = 512;
    // The lock is taken anew for each batch, so other callers get their turn in between: 1200 ids
    // go as 512, 512 and 176. A batch that fails doesn't stop the later ones, and those already
    // committed stay. Inside an outer transaction nothing is committed here.
    for (int i = 0; i < ids.size(); i += perTransaction) {
        Lock lock(d->mutex);
        d->notePoolWrite();
        for (const QString& id : ids.mid(i, perTransaction))
            d->noteEntry(id.toStdString());
        const InList in(ids.mid(i, perTransaction));
        const bool began = beginTransaction();
        // Leaves create_time as it was, so these entries keep their last known time rather than
        // that of the deletion.
        ok = execSql(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET del_flag = '1' WHERE id IN (%1)").arg(in.marks),
                     in.values)
             && ok;
        if (began)
            ok = commit() && ok;
    }
    return ok;
}

// ---- catalogue and entry queries -------------------------------------------------------------------

static void fillCatalog(const QSqlQuery& q, TalentCatalogRecord& r, bool full)
{
    // Columns are read by position, so the SELECT lists of both callers must begin with these four
    // in this order.
    r.id = textOf(q.value(0));
    r.hrId = textOf(q.value(1));
    r.catalogName = textOf(q.value(2));
    r.fatherCatalogId = textOf(q.value(3));
    // queryTalentCatalogsByIds selects only the first four columns; its records keep their default
    // modifier, time and flags.
    if (!full)
        return;
    r.lastModifyBy = textOf(q.value(4));
    r.lastModifyTime = textOf(q.value(5));
    r.delFlag = textOf(q.value(6));
    r.opFlag = r.delFlag == "1" ? 'D' : 'U';
}

bool LocalDbOpt::queryTalentCatalogs(const QString& ownerId, QVector<TalentCatalogRecord>& out, bool includeDeleted)
{
    Lock lock(d->mutex);
    // The rowid settles the order between catalogues with the same sort_no. Those without one come
    // first, as SQLite sorts NULL lowest.
    const QString sql = QStringLiteral("SELECT DISTINCT id, hr_id, catalog_name, father_catalog, last_modify_by, "
                                       "last_modify_time, del_flag FROM HR_Talent_Catalog WHERE hr_id = ?%1 "
                                       "ORDER BY sort_no, rowid")
                            .arg(includeDeleted ? QString() : QStringLiteral(" AND del_flag = '0'"));
    d->select(sql, {ownerId}, [&](QSqlQuery& q) {
        TalentCatalogRecord r;
        fillCatalog(q, r, true);
        out << r;
    });
    return true;
}

// Leaves irId and lastModifyByName unset, and tpId too unless asked for. Don't pass such a record
// to savePoolResume in mode 3, which would replace the stored values with empty ones, or to
// poolEntryDigest, which would see a difference.
static void fillPoolEntry(const QSqlQuery& q, TalentCatalogPoolRecord& r, bool withTp)
{
    r.id = textOf(q.value(0));
    r.resId = textOf(q.value(1));
    r.tcId = textOf(q.value(2));
    r.lastModifyBy = textOf(q.value(3));
    r.lastModifyTime = textOf(q.value(4));
    r.delFlag = textOf(q.value(5));
    r.opFlag = r.delFlag == "1" ? 'D' : 'U';
    if (withTp)
        r.tpId = textOf(q.value(6));
}

// The marker at the end takes the optional test on del_flag. The column order is the one
// fillPoolEntry reads by position.
static const QString kPoolByCreator = QStringLiteral(
    "SELECT id, res_id, tc_id, create_by, create_time, del_flag, tp_id FROM HR_Talent_Pool_Resume WHERE create_by = ?%1");

bool LocalDbOpt::queryPoolResumeList(const QString& creatorId, QVector<TalentCatalogPoolRecord>& out,
                                     bool includeDeleted)
{
    Lock lock(d->mutex);
    d->select(kPoolByCreator.arg(includeDeleted ? QString() : QStringLiteral(" AND del_flag = '0'")), {creatorId},
              [&](QSqlQuery& q) {
                  TalentCatalogPoolRecord r;
                  // tpId is left out here although the shared statement selects it;
                  // queryPoolResumeMap fills it.
                  fillPoolEntry(q, r, false);
                  out << r;
              });
    return true;
}

bool LocalDbOpt::queryPoolResumeMap(const QString& creatorId, std::map<std::string, TalentCatalogPoolRecord>& out,
                                    bool includeDeleted)
{
    Lock lock(d->mutex);
    d->select(kPoolByCreator.arg(includeDeleted ? QString() : QStringLiteral(" AND del_flag = '0'")), {creatorId},
              [&](QSqlQuery& q) {
                  TalentCatalogPoolRecord r;
                  fillPoolEntry(q, r, true);
                  // Keyed by entry id, not by resume, so a resume in two catalogues has two items.
                  // An item already in the map under the same id is overwritten and others stay.
                  out[r.id] = r;
              });
    return true;
}

bool LocalDbOpt::queryImportRecordsByIds(const QString& idList, QVector<ImportRecordRow>& out)
{
    Lock lock(d->mutex);
    // The quoted list is taken apart and its ids are bound as values instead of being pasted into
    // the statement. An empty list succeeds without a query and leaves out unchanged.
    const QStringList ids = splitQuotedIds(idList);
    if (ids.isEmpty())
        return true;
    d->select(QStringLiteral("SELECT import_time, import_num, hr_id, id FROM HR_Import_Record "
                             "WHERE del_flag = '0' AND id IN (%1)")
                  .arg(placeholders(ids.size())),
              toValues(ids), [&](QSqlQuery& q) {
                  ImportRecordRow r;
                  r.importTime = textOf(q.value(0));
                  r.importNum = textOf(q.value(1));
                  r.hrId = textOf(q.value(2));
                  r.id = textOf(q.value(3));
                  out << r;
              });
    return true;
}

bool LocalDbOpt::queryPoolResumesByIds(const QString& idList, QVector<TalentCatalogPoolRecord>& out)
{
    Lock lock(d->mutex);
    const QStringList ids = splitQuotedIds(idList);
    if (ids.isEmpty())
        return true;
    // Live entries only. Creator, time and both flags are not selected and keep their defaults, so
    // the flags of these records say nothing about the row.
    d->select(QStringLiteral("SELECT id, res_id, tc_id, tp_id, ir_id FROM HR_Talent_Pool_Resume "
                             "WHERE del_flag = '0' AND id IN (%1)")
                  .arg(placeholders(ids.size())),
              toValues(ids), [&](QSqlQuery& q) {
                  TalentCatalogPoolRecord r;
                  r.id = textOf(q.value(0));
                  r.resId = textOf(q.value(1));
                  r.tcId = textOf(q.value(2));
                  r.tpId = textOf(q.value(3));
                  r.irId = textOf(q.value(4));
                  out << r;
              });
    return true;
}

bool LocalDbOpt::queryTalentCatalogsByIds(const QString& idList, QVector<TalentCatalogRecord>& out)
{
    Lock lock(d->mutex);
    const QStringList ids = splitQuotedIds(idList);
    if (ids.isEmpty())
        return true;
    // Deleted catalogues are returned as well, and nothing in the result tells them apart, since
    // the short form of fillCatalog skips the flag.
    d->select(QStringLiteral("SELECT id, hr_id, catalog_name, father_catalog FROM HR_Talent_Catalog WHERE id IN (%1)")
                  .arg(placeholders(ids.size())),
              toValues(ids), [&](QSqlQuery& q) {
                  TalentCatalogRecord r;
                  fillCatalog(q, r, false);
                  out << r;
              });
    return true;
}

bool LocalDbOpt::queryTalentPoolRecordsByIds(const QString& idList, QVector<TalentPoolRecordRow>& out)
{
    Lock lock(d->mutex);
    const QStringList ids = splitQuotedIds(idList);
    if (ids.isEmpty())
        return true;
    // Rows are returned whatever their del_flag, unlike in queryImportRecordsByIds, which leaves
    // deleted ones out.
    d->select(QStringLiteral("SELECT put_in_time, tc_id, td_id, id FROM HR_Talent_Pool_Record WHERE id IN (%1)")
                  .arg(placeholders(ids.size())),
              toValues(ids), [&](QSqlQuery& q) {
                  TalentPoolRecordRow r;
                  r.putInTime = textOf(q.value(0));
                  r.tcId = textOf(q.value(1));
                  r.tdId = textOf(q.value(2));
                  r.id = textOf(q.value(3));
                  out << r;
              });
    return true;
}
