#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <gtest/gtest.h>
#include <memory>

#include "convert/Records.h"
#include "data/localdb/LocalDbOpt.h"
#include "tests/support/TempAppDir.h"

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

    std::unique_ptr<TempAppDir> dir;
    std::unique_ptr<LocalDbOpt> db;
    LocalDbUser user{QStringLiteral("acc-0001"), QStringLiteral("hr-0001"), QStringLiteral("owner-0001")};
};

// A resume with every part list filled (two entries where order matters).
ResumeRecord makeFullResume(const std::string& id);
// A small resume for search and pool tests.
ResumeRecord makeResume(const std::string& id, const std::string& name);
// A live pool entry of a resume in a catalogue.
TalentCatalogPoolRecord poolEntry(const std::string& id, const std::string& resId, const std::string& tcId,
                                  const std::string& creator = "hr-0001", const std::string& creatorName = "王经理");
