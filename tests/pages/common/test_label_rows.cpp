// The welfare labels of the company and position pages: what the pages
// send read into records, and the list text their setWelfares shows.
#include "pages/common/LabelRows.h"

#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {

TEST(LabelRows, PageItemsBecomeLabelsWithRecordTextNames)
{
    // Fields in any order, a value holding ":" kept whole, empty items
    // skipped, an own label without an id.
    const std::vector<LabelRecord> labels = labelsFromPage(
        u("id:7^*^type:1^*^name:年终奖 & <股票>^*^isSelected:1@*@@*@isSelected:0^*^name:时间:弹性^*^type:2"));
    ASSERT_EQ(2u, labels.size());
    EXPECT_EQ("7", labels[0].id);
    EXPECT_EQ("1", labels[0].type);
    EXPECT_EQ("年终奖 &amp; &lt;股票&gt;", labels[0].name);
    EXPECT_EQ("1", labels[0].isSelected);
    EXPECT_EQ("", labels[1].id);
    EXPECT_EQ("2", labels[1].type);
    EXPECT_EQ("时间:弹性", labels[1].name);
    EXPECT_EQ("0", labels[1].isSelected);

    EXPECT_TRUE(labelsFromPage(QString()).empty());
}

TEST(LabelRows, LabelsShowAsOneRowEach)
{
    LabelRecord own;
    own.name = "它's";
    own.isSelected = "1";
    LabelRecord listed;
    listed.id = "7";
    listed.type = "1";
    listed.name = "五险一金";
    listed.isSelected = "0";
    EXPECT_EQ(u("{total:2,rows:[{id:'',name:'它\\'s',type:'',isSelected:'1'},"
                "{id:'7',name:'五险一金',type:'1',isSelected:'0'}]}"),
              labelsPageText({own, listed}));
    EXPECT_EQ(u("{total:0,rows:[]}"), labelsPageText({}));
}

} // namespace
