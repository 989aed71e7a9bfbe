/*
 * Opens the code picker that belongs to a search form field and ties it to the matching field of
 * the search condition. One table describes the picker fields, and both the list of ids and the
 * picking are driven by it. Each show method only passes its element id to pick(), which asks the
 * page's callback for the condition, finds the table row and hands both to pickCodes().
 */
#include "pages/common/SearchFormPickers.h"

#include "app/framework/CodeLists.h"
#include "app/framework/Obj_Base.h"
#include "convert/SearchRecords.h"
#include "data/localdb/CodeItem.h"

#include <cstring>

namespace {

// Each picker field: its element, the codes it picks, the condition field
// they go into, and how many may be picked (0: as many as the page
// object says).
struct PickerField
{
    const char* element;
    CodeKind kind;
    std::string SearcherConditionRecord::*field;
    int maximum;
};
// The order here is also the order of fieldIds(). Only expectDistrict has maximum 0 and so takes
// the limit given to the constructor.
const PickerField kFields[] = {
    {"nowAddress", CodeDistrict, &SearcherConditionRecord::nowAddress, 1},
    {"householdRegistrationIn", CodeDistrict, &SearcherConditionRecord::householdRegistrationIn, 1},
    {"major", CodeMajor, &SearcherConditionRecord::professional, 1},
    {"position", CodePosition, &SearcherConditionRecord::position, 1},
    {"industry", CodeIndustry, &SearcherConditionRecord::nowIndustry, 1},
    {"expectIndustry", CodeIndustry, &SearcherConditionRecord::hopeIndustry, 3},
    {"expectPosition", CodePosition, &SearcherConditionRecord::hopeProfessional, 3},
    {"expectDistrict", CodeDistrict, &SearcherConditionRecord::hopeWorkCitys, 0},
};

} // namespace

SearchFormPickers::SearchFormPickers(Obj_Base& page, ConditionOf condition, int expectDistrictMaximum)
    : m_page(page), m_condition(std::move(condition)), m_expectDistrictMaximum(expectDistrictMaximum)
{
}

QStringList SearchFormPickers::fieldIds()
{
    QStringList ids;
    for (const PickerField& f : kFields)
        ids << QString::fromLatin1(f.element);
    return ids;
}

void SearchFormPickers::pick(const char* elementId)
{
    const QString element = QString::fromLatin1(elementId);
    // The callback may be unset or return null; then no picker opens.
    SearcherConditionRecord* condition = m_condition ? m_condition(element) : nullptr;
    if (!condition)
        return;
    for (const PickerField& f : kFields) {
        // The text is compared, not the pointer; an id missing from the table does nothing.
        if (std::strcmp(f.element, elementId) == 0) {
            pickCodes(m_page, f.kind, condition->*(f.field), element,
                      f.maximum > 0 ? f.maximum : m_expectDistrictMaximum);
            return;
        }
    }
}

void SearchFormPickers::showNowAddress()
{
    pick("nowAddress");
}
// Picks the registered household district; the expected work district has its own method below.
void SearchFormPickers::showDistrict()
{
    pick("householdRegistrationIn");
}
void SearchFormPickers::showMajor()
{
    pick("major");
}
void SearchFormPickers::showPosition()
{
    pick("position");
}
void SearchFormPickers::showIndustry()
{
    pick("industry");
}
void SearchFormPickers::showExpectIndustry()
{
    pick("expectIndustry");
}
void SearchFormPickers::showExpectPosition()
{
    pick("expectPosition");
}
void SearchFormPickers::showExpectDistrict()
{
    pick("expectDistrict");
}
