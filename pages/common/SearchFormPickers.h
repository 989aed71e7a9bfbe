#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class Obj_Base;
struct SearcherConditionRecord;

// The code pickers of a resume search form (html/js/rsmForm.js and the
// compact filters): each field's picker writes the codes chosen into the
// condition the form edits and their names into the field. A script object
// of its own: the page object that shows the form owns one, hands it out
// (its invokable searchPickers()), and the page's rsmForm.pickers(obj) or
// qk.compactSearch calls its slots. Which condition a field writes into is the
// page object's word (`condition`); null: the field does nothing on the
// page shown. The expected districts take three codes on the resume
// search's forms, one on the list pages' forms: the page object says how
// many. GUI thread only.
class SearchFormPickers : public QObject
{
    Q_OBJECT
public:
    // The condition that the field with this element id edits now, or null.
    using ConditionOf = std::function<SearcherConditionRecord*(const QString& elementId)>;

    SearchFormPickers(Obj_Base& page, ConditionOf condition, int expectDistrictMaximum);

    // The element ids of the picker fields, in the forms' order.
    static QStringList fieldIds();

public slots:
    void showNowAddress();
    void showDistrict();
    void showMajor();
    void showPosition();
    void showIndustry();
    void showExpectIndustry();
    void showExpectPosition();
    void showExpectDistrict();

private:
    void pick(const char* elementId);

    Obj_Base& m_page;
    ConditionOf m_condition;
    int m_expectDistrictMaximum;
};
