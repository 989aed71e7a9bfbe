#include <gtest/gtest.h>

#include <QVector>

#include <string>
#include <vector>

#include "convert/RecordList.h"

namespace {

// A record that counts how often it is copied and moved.
struct Counted
{
    static int copies;
    static int moves;
    std::string text;

    Counted() = default;
    Counted(const Counted& other) : text(other.text) { ++copies; }
    Counted(Counted&& other) noexcept : text(std::move(other.text)) { ++moves; }
    Counted& operator=(const Counted& other)
    {
        text = other.text;
        ++copies;
        return *this;
    }
    Counted& operator=(Counted&& other) noexcept
    {
        text = std::move(other.text);
        ++moves;
        return *this;
    }
};
int Counted::copies = 0;
int Counted::moves = 0;

struct Entry
{
    const char* text;
};

void resetCounts()
{
    Counted::copies = 0;
    Counted::moves = 0;
}

template <class List>
std::vector<std::string> texts(const List& list)
{
    std::vector<std::string> out;
    for (const Counted& c : list)
        out.push_back(c.text);
    return out;
}

template <class List>
void checkAppendConverted()
{
    Entry a{"a"}, b{"b"}, c{"c"};
    Entry* const array[] = {&a, nullptr, &b, nullptr, &c};
    List list(1);
    list[0].text = "kept";
    resetCounts();
    qk::appendConverted(list, 5, array, [](Counted& r, const Entry* e) { r.text = e->text; });
    EXPECT_EQ(texts(list), (std::vector<std::string>{"kept", "a", "b", "c"}));
    EXPECT_EQ(Counted::copies, 0);
    // The list grew once: only the record it held before may have moved.
    EXPECT_LE(Counted::moves, 1);

    resetCounts();
    qk::appendConverted(list, 0, array, [](Counted&, const Entry*) { FAIL() << "no entry"; });
    qk::appendConverted(list, 3, static_cast<Entry* const*>(nullptr), [](Counted&, const Entry*) { FAIL(); });
    qk::appendConverted(list, -1, array, [](Counted&, const Entry*) { FAIL(); });
    EXPECT_EQ(list.size(), 4);
    EXPECT_EQ(Counted::copies + Counted::moves, 0);
}

template <class List>
void checkAppendMoved()
{
    List more(2);
    more[0].text = "x";
    more[1].text = "y";
    List list;
    resetCounts();
    qk::appendMoved(list, more); // into an empty list: taken whole
    EXPECT_EQ(texts(list), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(more.empty());
    EXPECT_EQ(Counted::copies + Counted::moves, 0);

    List again(1);
    again[0].text = "z";
    resetCounts();
    qk::appendMoved(list, again);
    EXPECT_EQ(texts(list), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(Counted::copies, 0);
}

} // namespace

TEST(RecordList, RecordsAreBuiltInPlaceInAListSizedOnce)
{
    checkAppendConverted<QVector<Counted>>();
    checkAppendConverted<std::vector<Counted>>();
}

TEST(RecordList, JoinedListsMoveTheirRecords)
{
    checkAppendMoved<QVector<Counted>>();
    checkAppendMoved<std::vector<Counted>>();
}
