// The first fields of every resume row: the gender as the resume has it on
// file, nothing when it has none.
#include "pages/common/ResumeRows.h"

#include "app/framework/FormatStr.h"
#include "convert/ResumeRecords.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {

TEST(ResumeRows, AGenderNotOnFileShowsNothing)
{
    struct Case
    {
        const char* code;
        const char* shown;
    };
    for (const Case& c : {Case{"1", "男"}, Case{"01", "男"}, Case{"2", "女"}, Case{"", ""}, Case{"0", ""},
                          Case{"-1", ""}, Case{"3", ""}, Case{"x", ""}}) {
        // The detail and the share pages name a person's gender the same way.
        EXPECT_EQ(u(c.shown), personGender(c.code)) << c.code;
        ResumeRecord resume;
        resume.jobSeekerVo.name = "周文静";
        resume.jobSeekerVo.gender = c.code;
        FormatStr_ListLine row;
        addPersonFields(row, 1, resume);
        row.format();
        EXPECT_TRUE(row.text.contains(u("gender:'%1'").arg(u(c.shown)))) << c.code << ": " << row.text.toStdString();
    }
}

} // namespace
