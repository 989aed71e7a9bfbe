#include "pages/positions/ResumeSearchForm.h"

#include "app/framework/CodeLists.h"
#include "app/framework/InputChecks.h"
#include "app/framework/Obj_Base.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "pages/common/SearchFormPickers.h"

using qk::toStdString;

namespace {

// A range bound: empty is an open bound (-1), anything else its number
// (0 when it is none).
int boundOf(const QString& text)
{
    return text.isEmpty() ? -1 : text.toInt();
}

QString arg(const QStringList& args, int i)
{
    return args.value(i);
}

} // namespace

ResumeSearchForm::ResumeSearchForm(Owner owner) : m_owner(owner) {}

bool ResumeSearchForm::simpleSearch(const QStringList& a)
{
    SearcherConditionRecord& c = simpleCondition;
    // The position manager's simple form stands alone; the push page's
    // keeps the codes picked beside it.
    if (m_owner == PositionManager)
        c.reset();
    c.education = toRecordText(arg(a, 0));
    c.withHigher = short(arg(a, 1).toInt());
    c.updateStartDate = toRecordText(arg(a, 2));
    c.updateEndDate = toRecordText(arg(a, 3));
    c.ageMin = boundOf(arg(a, 4));
    c.ageMax = boundOf(arg(a, 5));
    c.workLongMin = boundOf(arg(a, 6));
    c.workLongMax = boundOf(arg(a, 7));
    c.keyWord = toRecordText(arg(a, 8));
    c.resumeNo = toRecordText(arg(a, 9));
    if (!checkSearcherCondition(c))
        return false;
    activeCondition = c;
    advancedActive = false;
    return true;
}

void ResumeSearchForm::keywordSearch(const QString& keyWord)
{
    simpleCondition.reset();
    simpleCondition.keyWord = toRecordText(keyWord);
    activeCondition = simpleCondition;
    advancedActive = false;
}

void ResumeSearchForm::advancedFirst(const QStringList& a)
{
    SearcherConditionRecord& c = advancedCondition;
    c.hasComment = toRecordText(arg(a, 0));
    c.education = toRecordText(arg(a, 1));
    c.withHigher = short(arg(a, 2).toInt());
    c.workLongMin = boundOf(arg(a, 3));
    c.workLongMax = boundOf(arg(a, 4));
    c.languageKind = toRecordText(arg(a, 5));
    c.ageMin = boundOf(arg(a, 6));
    c.ageMax = boundOf(arg(a, 7));
    if (m_owner == PositionManager) {
        c.updateStartDate = toRecordText(arg(a, 8));
        c.updateEndDate = toRecordText(arg(a, 9));
    } else {
        c.collectStartDate = toRecordText(arg(a, 8));
        c.collectEndDate = toRecordText(arg(a, 9));
    }
}

void ResumeSearchForm::advancedSecond(const QStringList& a)
{
    SearcherConditionRecord& c = advancedCondition;
    if (m_owner == PositionManager) {
        c.keyWord = toRecordText(arg(a, 0));
        c.resumeNo = toRecordText(arg(a, 1));
        c.skillLevel = toRecordText(arg(a, 2));
        c.name = toRecordText(arg(a, 3));
        c.gender = toRecordText(arg(a, 4));
        c.isOverseas = toRecordText(arg(a, 5));
        c.lastCompany = toRecordText(arg(a, 6));
        c.workKind = toRecordText(arg(a, 7));
        c.hopeSalary = toRecordText(arg(a, 8));
    } else {
        c.updateStartDate = toRecordText(arg(a, 0));
        c.updateEndDate = toRecordText(arg(a, 1));
        c.keyWord = toRecordText(arg(a, 2));
        c.resumeNo = toRecordText(arg(a, 3));
        c.skillLevel = toRecordText(arg(a, 4));
        c.name = toRecordText(arg(a, 5));
        c.gender = toRecordText(arg(a, 6));
        c.isOverseas = toRecordText(arg(a, 7));
        c.lastCompany = toRecordText(arg(a, 8));
        c.workKind = toRecordText(arg(a, 9));
    }
}

bool ResumeSearchForm::advancedLast(const QString& hopeSalary)
{
    advancedCondition.hopeSalary = toRecordText(hopeSalary);
    return takeAdvanced();
}

bool ResumeSearchForm::takeAdvanced()
{
    if (!checkSearcherCondition(advancedCondition))
        return false;
    activeCondition = advancedCondition;
    advancedActive = true;
    return true;
}

ResumeSearchForm::Part ResumeSearchForm::partOfPage(int page) const
{
    if (m_owner == PositionManager)
        return page == 0 || page == 4 ? SimpleForm : AdvancedForm;
    if (page == 1)
        return SimpleForm;
    return page == 2 ? AdvancedForm : NoForm;
}

SearcherConditionRecord* ResumeSearchForm::conditionOfPage(int page)
{
    switch (partOfPage(page)) {
    case SimpleForm: return &simpleCondition;
    case AdvancedForm: return &advancedCondition;
    case NoForm: break;
    }
    return nullptr;
}

void ResumeSearchForm::reset(Obj_Base& page)
{
    const Part part = partOfPage(page.curTag);
    if (part == NoForm)
        return;
    QStringList emptied{QStringLiteral("nowAddress"), QStringLiteral("position")};
    if (part == SimpleForm) {
        simpleCondition.reset();
    } else {
        advancedCondition.reset();
        emptied = SearchFormPickers::fieldIds();
    }
    for (const QString& id : emptied)
        page.setElementValue(id, QString());
}

QStringList ResumeSearchForm::simpleCombos()
{
    return {getCodeComboString(CodeEducation, QString())};
}

QStringList ResumeSearchForm::advancedCombos()
{
    QStringList combos;
    for (CodeKind kind : {CodeEducation, CodeLanguage, CodeLanguageLevel, CodeWorkKind, CodeSalary})
        combos << getCodeComboString(kind, QString());
    return combos;
}
