#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <memory>

#include "convert/Records.h"
#include "data/localdb/LocalDbOpt.h"
#include "tests/support/TempAppDir.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// A copy of the shipped database file in a temporary application folder,
// opened, with a logged-in user for the saves.
class LocalDbTest : public ::testing::Test
{
protected:
    void SetUp() override;

    // First column of the first row of a select, as text ("" when none).
    QString scalar(const QString& sql, const QVariantList& values = {});
    // Every row of a select, columns joined with "|".
    QStringList rows(const QString& sql, const QVariantList& values = {});
    void exec(const QString& sql, const QVariantList& values = {});

    // The same answers read straight from the tables, the way they are
    // defined, for comparing with what the summaries and plans give.
    int referencePoolCount(const QString& ownerId);
    // name -> count of a statistic ("work_long", "source_from" or "education").
    std::map<std::string, int> referenceStat(const QString& kind, const QStringList& catalogs);
    // Ids of the search rows with a live entry in the catalogues (of the
    // creator name when given) meeting `condition` on `s`, in list order.
    QStringList referenceList(const QStringList& catalogs, const QString& condition = QStringLiteral("1"),
                              const QVariantList& values = {}, const QString& creatorName = QString());

    // Every page of a search, in order, and its total (a page size below 1:
    // all rows on one page).
    QStringList allPages(const QVector<QString>& catalogs, const SearcherConditionRecord& c, int pageSize,
                         qint64* total);

    std::unique_ptr<TempAppDir> dir;
    std::unique_ptr<LocalDbOpt> db;
    LocalDbUser user{QStringLiteral("acc-0001"), QStringLiteral("hr-0001"), QStringLiteral("owner-0001")};
};

// A resume with every part list filled (two entries where order matters).
ResumeRecord makeFullResume(const std::string& id);
// A small resume for search and pool tests.
ResumeRecord makeResume(const std::string& id, const std::string& name);
// A live pool entry of a resume in a catalogue.
// Name -> count of statistic items (counts of equal names added up).
std::map<std::string, int> statMap(const QVector<StatItemRecord>& items);
// A catalogue of an owner.
TalentCatalogRecord catalog(const std::string& id, const std::string& owner, char op = 'U');
TalentCatalogPoolRecord poolEntry(const std::string& id, const std::string& resId, const std::string& tcId,
                                  const std::string& creator = "hr-0001", const std::string& creatorName = "王经理");
