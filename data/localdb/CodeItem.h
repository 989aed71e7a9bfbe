#pragma once
#include <QString>
#include <QVector>

// Code kinds of the code lists and code names. 1 to 6 and 20 have lists of
// their own; the others each name one QK_Code type (codeKindTable, the type
// code in the comment); kind 0 is used only for names of type-and-code keys.
enum CodeKind : int {
    CodeKeyName = 0,
    CodeIndustry = 1,
    CodeSchool = 2,
    CodeDistrict = 3,
    CodePosition = 4,
    CodeItSkill = 5,
    CodeMajor = 6,
    CodeAgeRequirement = 7, // "1014"
    CodeEducation = 8,      // "1012"
    CodeWorkYears = 9,      // "2343"
    CodeLanguage = 10,      // "9"
    CodeLanguageLevel = 11, // "10"
    CodeSalary = 12,        // "2345"
    CodeLabel = 20,
    CodeWorkKind = 22,       // "1007"
    CodeCompanyScale = 23,   // "2342"
    CodeCompanyNature = 24,  // "2344"
    CodeRecruitStatus = 25,  // "2430"
    CodeRecruitSite = 26,    // "2432"
    CodePublishTime = 27,    // "2431"
    CodeMarriage = 28,       // "1006"
    CodePolitics = 29,       // "1005"
    CodeArrivalTime = 30,    // "1008"
    CodeResumeSource = 31,   // "1010"
    CodeSourceChannel = 32,  // "1011"
    CodePositionStatus = 33, // "2457"
    CodeImportResult = 34,   // "2464"
    CodeIdType = 35,         // "1002"
    CodeExtraTopic = 36      // "2339"
};

// One entry of a code list (districts, schools, majors, industries,
// positions, IT skills, labels and the plain code types). Lists are built
// by the local database object and owned by it for the whole run: callers
// (the code picker, the page objects through the data center) only read
// the items and never free or change them.
struct CodeItem
{
    CodeItem() = default;
    virtual ~CodeItem() = default;
    CodeItem(const CodeItem&) = delete;
    CodeItem& operator=(const CodeItem&) = delete;

    QString key;         // what a selection stores (form set by the loader)
    QString displayName; // what the picker shows
    // Code kind of the entry itself where the loader knows it (3 district,
    // 2 school, 6 major); 0 otherwise. The picker never reads it.
    int kind = 0;
    QVector<CodeItem*> children; // next level, load order; empty for a leaf

    // Columns of the QK_Code row the item was read from (empty otherwise).
    QString id;
    QString typeName;
    QString typeCode;
    QString name;
    QString code;
    QString childType;
};

// An item read from QK_District.
struct DistrictCodeItem : CodeItem
{
    QString districtCode;
    QString districtName;
    QString districtLevel;
    QString province;
    QString city;
};

// An item read from QK_School.
struct SchoolCodeItem : CodeItem
{
    QString districtCode;
};
