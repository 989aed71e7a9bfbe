/*
 * Builders fill records in memory with fixed owner and modifier values, so a test states just the
 * ids, times and flags it varies; the readers turn lists of records into a map by id or sorted
 * strings that compare in one step.
 */
#pragma once
// Talent-pool records for the synchronisation tests: catalogues, relations
// and resumes of the owner "hr-1", and what the local database holds of them.

#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "data/localdb/LocalDbOpt.h"

#include <QMap>
#include <QStringList>
#include <QVector>

inline TalentCatalogRecord catalog(const char* id, const char* name, const char* time, char flag = 'U')
{
    TalentCatalogRecord c;
    c.id = id;
    c.hrId = "hr-1";
    c.catalogName = name;
    c.lastModifyTime = time;
    c.lastModifyBy = "hr-1";
    c.opFlag = flag;
    // Both deletion marks stay in step: 'D' gives "1", any other flag "0".
    c.delFlag = flag == 'D' ? "1" : "0";
    return c;
}

inline TalentCatalogPoolRecord relation(const char* id, const char* resId, const char* time, const char* createTime,
                                        char flag = 'U')
{
    TalentCatalogPoolRecord r;
    r.id = id;
    r.resId = resId;
    // Every relation hangs on catalogue "c1", so relations differ by id and resId.
    r.tcId = "c1";
    r.lastModifyTime = time;
    r.lastModifyBy = "hr-1";
    r.createTime = createTime;
    r.opFlag = flag;
    r.delFlag = flag == 'D' ? "1" : "0";
    return r;
}

inline ResumeRecord resume(const char* id)
{
    ResumeRecord r;
    r.id = id;
    // One operand must be a std::string, since two C strings cannot be added; id "7" gives "resume
    // 7" and "js-7".
    r.resumeName = std::string("resume ") + id;
    r.jobSeekerVo.id = std::string("js-") + id;
    r.jobSeekerVo.name = id;
    return r;
}

inline QMap<QString, TalentCatalogRecord> localCatalogs(LocalDbOpt& db)
{
    QVector<TalentCatalogRecord> list;
    db.queryTalentCatalogs("hr-1", list, true);
    QMap<QString, TalentCatalogRecord> out;
    // A repeated id would keep its last record.
    for (const TalentCatalogRecord& c : list)
        out.insert(QString::fromStdString(c.id), c);
    return out;
}

// "id:flag" of each catalogue or relation, sorted.
template <class Record>
QStringList ids(const QVector<Record>& list)
{
    QStringList out;
    for (const Record& r : list)
        out << QString::fromStdString(r.id) + ":" + QChar(r.opFlag);
    // Makes the result independent of list order while duplicates stay visible; the order is
    // textual, so "c10:U" comes before "c1:U".
    out.sort();
    return out;
}
