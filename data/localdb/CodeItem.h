#pragma once
#include <QString>
#include <QVector>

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

    QString key;            // what a selection stores (form set by the loader)
    QString displayName;    // what the picker shows
    // Code kind of the entry itself where the loader knows it (3 district,
    // 2 school, 6 major); 0 otherwise. The picker never reads it.
    int kind = 0;
    QVector<CodeItem*> children;   // next level, load order; empty for a leaf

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
