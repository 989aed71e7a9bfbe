/*
 * Constructing the struct passes it to setDialogPageFields and destroying it passes null, so a
 * test keeps it alive while the dialogs run. Each override appends its name to calls and
 * overwrites the fields it was given, so calls keeps the whole order but the other fields only the
 * latest values.
 */
#pragma once
// Records what the shared dialogs hand to their page objects and answers
// the resume detail's decision from `result`.
#include "app/framework/DetailDialogs.h"
#include "app/framework/DialogPageFields.h"
#include "convert/AccountRecords.h"
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"

#include <QStringList>

struct FakeDialogPageFields : DialogPageFields
{
    FakeDialogPageFields() { setDialogPageFields(this); }
    // Hands over null rather than an earlier pointer, so two instances should not overlap in
    // lifetime.
    ~FakeDialogPageFields() override { setDialogPageFields(nullptr); }

    QStringList calls; // names of the functions called, in order
    // Set by every override and not owned here.
    Obj_Base* page = nullptr;
    int width = 0;
    int height = 0;
    QString path;
    ResumeRecord resume;
    PositionRecord position;
    QString context;
    bool hadCompany = false;
    CompanyRecord company;
    QString key;
    // Set before the dialog asks; detailResult returns it unchanged, 0 by default.
    int result = 0;

    void setPreview(Obj_Base* p, int w, int h, const QString& file) override
    {
        calls << QStringLiteral("setPreview");
        page = p;
        width = w;
        height = h;
        path = file;
    }
    void setResume(Obj_Base* p, const ResumeRecord& r) override
    {
        calls << QStringLiteral("setResume");
        page = p;
        resume = r;
    }
    void setPosition(Obj_Base* p, const PositionRecord& pos, const QString& text) override
    {
        calls << QStringLiteral("setPosition");
        page = p;
        position = pos;
        context = text;
    }
    int detailResult(Obj_Base* p) override
    {
        calls << QStringLiteral("detailResult");
        page = p;
        return result;
    }
    void setPositionInfo(Obj_Base* p, const PositionRecord& pos, const CompanyRecord* c) override
    {
        calls << QStringLiteral("setPositionInfo");
        page = p;
        position = pos;
        hadCompany = c != nullptr;
        // With a null c, company keeps the value of an earlier call, so check hadCompany first.
        if (c)
            company = *c;
    }
    void setRecommendKey(Obj_Base* p, const QString& k) override
    {
        calls << QStringLiteral("setRecommendKey");
        page = p;
        key = k;
    }
};
