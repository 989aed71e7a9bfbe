#pragma once
#include "convert/SearchRecords.h"

#include <QString>
#include <QStringList>

class Obj_Base;

// The resume search form of the position manager's resume lists and of the
// push page's talent-pool list: a simple form beside the list and an
// advanced form on a page of its own, whose code pickers (the page
// object's SearchFormPickers) write into the condition of the page shown. What the form holds is
// only read by the lists once a search copies it into activeCondition, so
// editing the form never changes the list shown.
//
// The two owners differ in small ways (the dates of the advanced form's
// first part, the order of its second part, whether a simple search starts
// from a clean condition); the owner says which it is.
class ResumeSearchForm
{
public:
    enum Owner {
        PositionManager, // the applicant and candidate lists
        PushPage,        // the push page's talent-pool list
    };
    explicit ResumeSearchForm(Owner owner);

    SearcherConditionRecord simpleCondition;
    SearcherConditionRecord advancedCondition;
    SearcherConditionRecord activeCondition; // the lists search with this one
    bool advancedActive = false;             // activeCondition is the advanced form's

    // The simple form's ten values (education, higher-education flag,
    // update dates, age range, working-years range, keyword, resume
    // number). True when they passed the range checks and became the
    // active condition; false after the check's message.
    bool simpleSearch(const QStringList& args);
    // The keyword alone, from a clean condition; always taken.
    void keywordSearch(const QString& keyWord);
    // The advanced form's first part (ten values); starts nothing.
    void advancedFirst(const QStringList& args);
    // Its second part: the position manager's nine values (the search
    // follows), the push page's ten (the salary comes last, with
    // advancedLast).
    void advancedSecond(const QStringList& args);
    // The salary, then the advanced search: true when the condition passed
    // the checks and became the active one.
    bool advancedLast(const QString& hopeSalary);
    // The advanced search without a salary (the position manager's).
    bool takeAdvanced();

    // Which form the pickers and the reset of a page act on: the simple
    // one, the advanced one, or none.
    enum Part {
        NoForm,
        SimpleForm,
        AdvancedForm,
    };
    Part partOfPage(int page) const;

    // The condition the form of that page edits (the code pickers write
    // into it), or null on a page without a form.
    SearcherConditionRecord* conditionOfPage(int page);
    // Empties the page's form condition and the elements showing its codes.
    void reset(Obj_Base& page);

    // The combos' texts: the simple form's education list, the advanced
    // form's five lists (education, language, skill level, kind of work,
    // salary).
    static QStringList simpleCombos();
    static QStringList advancedCombos();

private:
    Owner m_owner;
};
