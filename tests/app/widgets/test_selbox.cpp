/*
 * Drives the code picker with simulated clicks and keys and checks what its readers, sizes and
 * positions report afterwards. The fixture loads real code tables into a one-level list and a
 * three-level list, and the layout tests build their own codes instead. Tests that call exec first
 * queue an action on SelBox::Seam; it runs while the picker is open, and has to close it so that
 * exec returns. The queue is shared by the pickers of a test and served in order, so an outer
 * picker's action comes before those of the nested pickers it opens.
 */
#include "app/widgets/NormalButton.h"
#include "app/widgets/SelBox.h"
#include "data/localdb/LocalDbOpt.h"
#include "tests/support/TempAppDir.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Paints the picker (so hit areas are where the user sees them) and clicks
// the grid item with this key.
void clickItem(SelBox& box, const QString& key)
{
    // Grabbing comes before itemRect because a pick or an expansion may have moved the cells since
    // the last paint. A failed assertion leaves this helper only; the calling test goes on without
    // the click.
    box.grab();
    const QRect r = box.itemRect(key);
    ASSERT_TRUE(r.isValid()) << key.toStdString();
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, r.center());
}

// The key has to belong to an entry already in the strip of picks, since the mark is looked up
// there and not in the grid.
void clickDelete(SelBox& box, const QString& key)
{
    box.grab();
    const QRect r = box.deleteMarkRect(key);
    ASSERT_TRUE(r.isValid()) << key.toStdString();
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, r.center());
}

// Turns the out-parameter of selectedCodes into a return value, so a test can compare in one
// expression. The comparisons are sensitive to order: {k2, k0} does not equal {k0, k2}.
QStringList codes(const SelBox& box)
{
    QStringList out;
    box.selectedCodes(out);
    return out;
}

// Searches one level only and returns the first match, or null when no item has the name; children
// are not looked into.
const CodeItem* byName(const QVector<CodeItem*>& list, const QString& name)
{
    for (const CodeItem* c : list)
        if (c->displayName == name)
            return c;
    return nullptr;
}

// The shipped local database with its real code tables.
class SelBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An action left over from a test that failed would otherwise run in the first picker this
        // test opens.
        SelBox::Seam::clearQueue();
        ASSERT_TRUE(app.copyFromBuild(QStringLiteral("qk_db_local.db")));
        ASSERT_TRUE(db.open(QStringLiteral("2.1.0.5")));
        ASSERT_TRUE(db.codeList(20, welfare));  // one level
        ASSERT_TRUE(db.codeList(3, districts)); // province, city, district
        // The tests index welfare from 0 to 3 without checking again.
        ASSERT_GE(welfare.size(), 4);
    }
    // An action still queued here means that a picker expected to open never did.
    void TearDown() override { EXPECT_EQ(SelBox::Seam::pending(), 0); }

    // Walks down one level per name and returns the key of the last one: {"广东", "深圳"} finds 广东
    // among the districts, then 深圳 among its children. A name that is not found gives an empty
    // string, which callers can assert on. The path needs at least one name.
    QString districtKey(std::initializer_list<const char*> path)
    {
        const QVector<CodeItem*>* list = &districts;
        const CodeItem* item = nullptr;
        for (const char* name : path) {
            item = byName(*list, QString::fromUtf8(name));
            if (!item)
                return QString();
            list = &item->children;
        }
        return item->key;
    }

    // Members are destroyed in reverse order, so the database object goes before the temporary
    // folder its file was copied into.
    TempAppDir app;
    LocalDbOpt db;
    QVector<CodeItem*> welfare;
    QVector<CodeItem*> districts;
};

TEST_F(SelBoxTest, SingleLevelPicksWithinTheLimit)
{
    const QString k0 = welfare[0]->key, k1 = welfare[1]->key, k2 = welfare[2]->key, k3 = welfare[3]->key;
    struct Case
    {
        int maximum;
        QStringList clicks;
        QStringList picked;
    };
    // A maximum of -1 sets no limit: all four clicks count, and the codes come back in click
    // order, not in list order.
    const QList<Case> cases = {
        {1, {k0, k1}, {k1}},                 // single choice: replaced
        {3, {k0, k1, k2, k3}, {k0, k1, k2}}, // fourth click ignored
        {3, {k2, k2, k0}, {k2, k0}},         // a picked item is not picked twice
        {0, {k0, k1}, {}},                   // nothing can be picked
        {-1, {k3, k2, k1, k0}, {k3, k2, k1, k0}},
    };
    for (const Case& c : cases) {
        // A new picker for each case, so that no pick is carried over to the next limit.
        SelBox box(QStringLiteral("请选择"));
        box.setCodeList(welfare, c.maximum, 640);
        for (const QString& key : c.clicks)
            clickItem(box, key);
        EXPECT_EQ(codes(box), c.picked) << c.maximum;
        EXPECT_FALSE(box.isCancelled());
    }

    // The limit holds for preselection as well as for clicks: with a maximum of 0 the preselected
    // key is dropped.
    SelBox zero(QStringLiteral("请选择"));
    zero.setCodeList(welfare, 0, 640);
    zero.preselect(k0);
    EXPECT_TRUE(codes(zero).isEmpty());
}

TEST_F(SelBoxTest, StripEntriesAreRemovedByTheirDeleteMarkOnly)
{
    SelBox box(QStringLiteral("请选择"));
    box.setCodeList(welfare, -1, 640);
    const int emptyHeight = box.height();
    clickItem(box, welfare[0]->key);
    clickItem(box, welfare[1]->key);
    // Two picks add one cell height, not two, because both entries stand in the same row of the
    // strip.
    EXPECT_EQ(box.height(), emptyHeight + box.cellHeight()); // the strip has grown a row

    // The text of a strip entry does nothing.
    box.grab();
    // The entry's rect is shifted by its paintOffset to get widget coordinates, so both are read
    // after the grab above.
    const SelItem* entry = box.pickedItems().first();
    const QRect cell = entry->rect.translated(entry->paintOffset);
    // A quarter of the width right of the centre is three quarters across the cell: in a cell 100
    // wide starting at 0, the centre is 49 and the click lands at 74.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, cell.center() + QPoint(cell.width() / 4, 0));
    EXPECT_EQ(box.pickedItems().size(), 2);

    clickDelete(box, welfare[0]->key);
    EXPECT_EQ(codes(box), QStringList{welfare[1]->key});
    clickDelete(box, welfare[1]->key);
    EXPECT_TRUE(codes(box).isEmpty());
    // Taking out the last entry also takes away the strip's row.
    EXPECT_EQ(box.height(), emptyHeight);
}

// On the screen the box is sized to its lists and centred again after each
// pick and removal.
TEST_F(SelBoxTest, EachPickAndRemovalCentresTheBox)
{
    SelBox box(QStringLiteral("请选择"));
    box.setCodeList(welfare, -1, 640);
    box.show();
    box.grab();
    const QRect desk = QGuiApplication::primaryScreen()->geometry();
    // Works from the current size at each call, so it stays valid as the box grows and shrinks. On
    // a 1920 x 1080 screen, a box of 670 x 400 has to stand at (625, 340).
    const auto centred = [&] {
        return box.pos() == QPoint((desk.width() - box.width()) / 2, (desk.height() - box.height()) / 2);
    };
    const int emptyHeight = box.height();
    ASSERT_TRUE(centred());
    clickItem(box, welfare[0]->key);
    // Lets pending layout and move events finish before the size and position are read.
    QApplication::processEvents();
    EXPECT_GT(box.height(), emptyHeight); // the strip has its row
    EXPECT_TRUE(centred()) << box.pos().x() << "," << box.pos().y();
    clickDelete(box, welfare[0]->key);
    QApplication::processEvents();
    EXPECT_EQ(box.height(), emptyHeight);
    EXPECT_TRUE(centred()) << box.pos().x() << "," << box.pos().y();
}

TEST_F(SelBoxTest, ReadersAfterOkAndAfterClose)
{
    // Picked against list order on purpose: a stands at index 2 and b at 0, so the results show
    // that the readers keep the order of picking.
    const CodeItem* a = welfare[2];
    const CodeItem* b = welfare[0];
    {
        SelBox box(QStringLiteral("请选择"));
        box.setCodeList(welfare, 5, 640);
        // The unknown key is skipped and leaves no gap or empty entry in the results.
        box.preselectAll({a->key, b->key, QStringLiteral("no-such-key")});
        // Queued before exec, because exec does not return until the picker is closed.
        SelBox::Seam::queueAction([](SelBox* d) { QTest::mouseClick(d->okButton(), Qt::LeftButton); });
        box.exec();
        EXPECT_FALSE(box.isCancelled());
        // The two formats differ at the end: for keys 1 and 2 named A and B, the texts read "A;B"
        // and the pairs "1|A;2|B;", with a semicolon after the last pair too.
        EXPECT_EQ(box.selectedTexts(), a->displayName + ";" + b->displayName);
        EXPECT_EQ(box.selectedPairs(), a->key + "|" + a->displayName + ";" + b->key + "|" + b->displayName + ";");
        EXPECT_EQ(box.firstSelected(), a->key);
        EXPECT_EQ(codes(box), (QStringList{a->key, b->key}));
    }
    {
        SelBox box(QStringLiteral("请选择"));
        box.setCodeList(welfare, 5, 640);
        box.preselectAll({a->key, b->key});
        SelBox::Seam::queueAction([](SelBox* d) { QTest::mouseClick(d->closeButton(), Qt::LeftButton); });
        box.exec();
        EXPECT_TRUE(box.isCancelled());
        // Once cancelled, the readers give nothing, even though two keys were preselected.
        EXPECT_TRUE(box.selectedTexts().isEmpty());
        EXPECT_TRUE(box.selectedPairs().isEmpty());
        EXPECT_TRUE(box.firstSelected().isEmpty());
        EXPECT_TRUE(codes(box).isEmpty());
    }
}

TEST_F(SelBoxTest, KeysEscapeKeepsPicksEnterOnFreshPickerCancels)
{
    SelBox esc(QStringLiteral("请选择"));
    esc.setCodeList(welfare, 5, 640);
    // Escape ends the picker as an acceptance: both picks made before it are still reported.
    SelBox::Seam::queueAction([&](SelBox* d) {
        clickItem(*d, welfare[0]->key);
        clickItem(*d, welfare[1]->key);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    esc.exec();
    EXPECT_FALSE(esc.isCancelled());
    EXPECT_EQ(codes(esc), (QStringList{welfare[0]->key, welfare[1]->key}));

    SelBox enter(QStringLiteral("请选择"));
    enter.setCodeList(welfare, 5, 640);
    enter.preselect(welfare[0]->key);
    SelBox::Seam::queueAction([](SelBox* d) {
        // Qt gives keyboard focus to the active window, so the key is sent only once the picker is
        // active.
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        QTest::keyClick(d, Qt::Key_Return);
    });
    enter.exec();
    // Return with nothing clicked counts as a cancel, and the preselected key is lost with it.
    EXPECT_TRUE(enter.isCancelled());
    EXPECT_TRUE(codes(enter).isEmpty());
}

TEST_F(SelBoxTest, ThreeLevelsExpandPickAndPreselectDeepKeys)
{
    const QString guangdong = districtKey({"广东"});
    const QString shenzhen = districtKey({"广东", "深圳"});
    const QString dongguan = districtKey({"广东", "东莞"});
    const QString nanshan = districtKey({"广东", "深圳", "深圳南山区"});
    ASSERT_FALSE(nanshan.isEmpty());

    SelBox box(QStringLiteral("请选择"));
    box.setCodeList(districts, 5, 640);
    // A third-level key is found although it is not shown.
    box.preselect(nanshan);
    // Being picked and being shown are separate: the key is reported while its cell has no valid
    // rect.
    EXPECT_EQ(codes(box), QStringList{nanshan});
    EXPECT_FALSE(box.itemRect(nanshan).isValid());

    // A province opens its cities below its row; it is not picked.
    const int closedHeight = box.height();
    EXPECT_FALSE(box.itemRect(dongguan).isValid());
    clickItem(box, guangdong);
    EXPECT_EQ(codes(box), QStringList{nanshan});
    EXPECT_GT(box.height(), closedHeight);
    box.grab();
    const QRect gd = box.itemRect(guangdong);
    const QRect dg = box.itemRect(dongguan);
    ASSERT_TRUE(dg.isValid());
    // QRect::bottom() is top + height - 1, so a row of height 30 at 0 has bottom 29 and the row
    // right below it starts at 30.
    EXPECT_GE(dg.top(), gd.bottom());

    // A city without districts is picked.
    clickItem(box, dongguan);
    EXPECT_EQ(codes(box), (QStringList{nanshan, dongguan}));

    // Expanding another province collapses the first.
    const QString jiangsu = districtKey({"江苏"});
    clickItem(box, jiangsu);
    // An invalid rect is how a collapsed item shows itself; only one province is open at a time.
    EXPECT_FALSE(box.itemRect(dongguan).isValid());
    EXPECT_TRUE(box.itemRect(districtKey({"江苏", "苏州"})).isValid());
    (void)shenzhen;
}

// A city with districts opens them in a picker of its own over the first;
// what is picked or taken out there comes back to the first.
TEST_F(SelBoxTest, TheThirdLevelOpensInANestedPicker)
{
    const QString guangdong = districtKey({"广东"});
    const QString shenzhen = districtKey({"广东", "深圳"});
    const QString dongguan = districtKey({"广东", "东莞"});
    const QString nanshan = districtKey({"广东", "深圳", "深圳南山区"});
    const QString futian = districtKey({"广东", "深圳", "深圳福田区"});
    const QString luohu = districtKey({"广东", "深圳", "深圳罗湖区"});
    const QString baoan = districtKey({"广东", "深圳", "深圳宝安区"});
    for (const QString& k : {dongguan, futian, luohu, baoan})
        ASSERT_FALSE(k.isEmpty());
    const QRect desk = QGuiApplication::primaryScreen()->geometry();
    // Counted from the table itself, so the test does not depend on how many districts the data
    // holds.
    const int shenzhenDistricts =
        byName(byName(districts, QStringLiteral("广东"))->children, QStringLiteral("深圳"))->children.size();

    // Single choice: a pick in the nested picker closes both; the outer one
    // reports it.
    SelBox single(QStringLiteral("请选择"));
    single.setCodeList(districts, 1, 640);
    SelBox* nestedSeen = nullptr;
    // The first action goes to the outer picker. Its click on 深圳 runs the nested picker's own
    // exec, which takes the second action, and the click returns only after that picker has
    // closed.
    SelBox::Seam::queueAction([&](SelBox* outer) {
        clickItem(*outer, guangdong);
        clickItem(*outer, shenzhen); // runs the nested picker below
        EXPECT_FALSE(outer->isVisible());
        // If the outer picker is wrongly still open, closing it lets exec return, so the test
        // fails instead of hanging.
        if (outer->isVisible())
            QTest::mouseClick(outer->closeButton(), Qt::LeftButton);
    });
    SelBox::Seam::queueAction([&](SelBox* nested) {
        nestedSeen = nested;
        EXPECT_NE(nested, &single);
        EXPECT_TRUE(nested->isVisible());
        EXPECT_TRUE(single.isVisible());
        EXPECT_EQ(nested->windowTitle(), QStringLiteral("请选择"));
        // The districts are its first level; the city's row is not there.
        EXPECT_FALSE(nested->itemRect(shenzhen).isValid());
        EXPECT_EQ(nested->gridItems().size(), shenzhenDistricts);
        EXPECT_EQ(nested->pos(), QPoint((desk.width() - nested->width()) / 2, (desk.height() - nested->height()) / 2));
        clickItem(*nested, nanshan);
        QTest::mouseClick(nested->okButton(), Qt::LeftButton);
    });
    single.exec();
    EXPECT_EQ(SelBox::Seam::pending(), 0);
    // Anything left after a failed check must not run in the second picker below.
    SelBox::Seam::clearQueue();
    ASSERT_NE(nestedSeen, nullptr);
    EXPECT_FALSE(single.isCancelled());
    EXPECT_EQ(single.firstSelected(), nanshan);
    EXPECT_EQ(single.selectedTexts(), QStringLiteral("深圳南山区"));

    // Several choices: the nested picker starts with the outer picks of its
    // list and may add only what the limit leaves; a district taken out
    // there leaves the outer strip; its close button brings nothing back.
    SelBox multi(QStringLiteral("请选择"));
    multi.setCodeList(districts, 3, 640);
    // Two of the three places are taken: 东莞 at the second level and 南山 at the third. Only the
    // latter belongs to the nested picker's list.
    multi.preselectAll({dongguan, nanshan});
    SelBox::Seam::queueAction([&](SelBox* outer) {
        clickItem(*outer, guangdong);
        clickItem(*outer, shenzhen);
        EXPECT_TRUE(outer->isVisible());
        EXPECT_EQ(codes(*outer), (QStringList{dongguan, futian, luohu}));
        // This second opening takes the third action in the queue.
        clickItem(*outer, shenzhen); // closed with its close button
        EXPECT_EQ(codes(*outer), (QStringList{dongguan, futian, luohu}));
        QTest::mouseClick(outer->okButton(), Qt::LeftButton);
    });
    SelBox::Seam::queueAction([&](SelBox* nested) {
        EXPECT_EQ(codes(*nested), QStringList{nanshan});
        // Removing 南山 frees a place. With 东莞 holding one of three, 福田 and 罗湖 fill the rest and the
        // click on 宝安 is ignored.
        clickDelete(*nested, nanshan);
        clickItem(*nested, futian);
        clickItem(*nested, luohu);
        clickItem(*nested, baoan); // 东莞 holds the third place
        EXPECT_EQ(codes(*nested), (QStringList{futian, luohu}));
        QTest::mouseClick(nested->okButton(), Qt::LeftButton);
    });
    SelBox::Seam::queueAction([&](SelBox* nested) {
        EXPECT_EQ(codes(*nested), (QStringList{futian, luohu}));
        // The removal is made in the nested picker only; closing it discards the change, so the
        // outer strip still has 福田.
        clickDelete(*nested, futian);
        QTest::mouseClick(nested->closeButton(), Qt::LeftButton);
    });
    multi.exec();
    EXPECT_EQ(SelBox::Seam::pending(), 0);
    SelBox::Seam::clearQueue();
    EXPECT_FALSE(multi.isCancelled());
    EXPECT_EQ(codes(multi), (QStringList{dongguan, futian, luohu}));
}

TEST_F(SelBoxTest, ParentSelectable)
{
    const QString guangdong = districtKey({"广东"});
    const QString shenzhen = districtKey({"广东", "深圳"});
    SelBox box(QStringLiteral("请选择"));
    box.setCodeList(districts, 5, 640);
    box.setParentSelectable(true);
    clickItem(box, guangdong); // picked and expanded
    EXPECT_EQ(codes(box), QStringList{guangdong});
    EXPECT_TRUE(box.itemRect(shenzhen).isValid());
    clickItem(box, shenzhen); // picked, no nested picker
    EXPECT_EQ(codes(box), (QStringList{guangdong, shenzhen}));
    EXPECT_EQ(SelBox::Seam::pending(), 0);

    // Once picked, the city opens its districts in the nested picker.
    bool nestedRan = false;
    // Queued only now, because the first click on the city just picks it; the second click opens
    // the nested picker that takes this action.
    SelBox::Seam::queueAction([&](SelBox* nested) {
        nestedRan = true;
        clickItem(*nested, districtKey({"广东", "深圳", "深圳南山区"}));
        QTest::mouseClick(nested->okButton(), Qt::LeftButton);
    });
    clickItem(box, shenzhen);
    EXPECT_TRUE(nestedRan);
    EXPECT_EQ(codes(box), (QStringList{guangdong, shenzhen, districtKey({"广东", "深圳", "深圳南山区"})}));
}

// Synthetic codes of known widths for the layout rules.
struct Codes
{
    // Owns the items of both levels. The raw pointers in the lists stay valid when this vector
    // grows, because only the unique_ptrs are moved.
    std::vector<std::unique_ptr<CodeItem>> owned;
    QVector<CodeItem*> list;
    // Appends to the top-level list unless another list is given, such as a parent's children; the
    // item is owned here in either case.
    CodeItem* add(const QString& key, const QString& name, QVector<CodeItem*>* into = nullptr)
    {
        owned.push_back(std::make_unique<CodeItem>());
        CodeItem* c = owned.back().get();
        c->key = key;
        c->displayName = name;
        (into ? *into : list).append(c);
        return c;
    }
};

TEST(SelBoxLayout, ColumnsRowsAndSize)
{
    SelBox box(QStringLiteral("请选择"));
    // Expected sizes are computed from the picker's own font, so they hold whatever font the
    // machine provides.
    const QFontMetrics fm = box.fontMetrics();
    // A name about 60 pixels wide.
    QString name;
    // Stops at the longest run of m that is still at most 60 wide: if each m advances 11, that is
    // five of them, 55 wide.
    while (fm.horizontalAdvance(name + QLatin1Char('m')) <= 60)
        name += QLatin1Char('m');
    const int W = fm.horizontalAdvance(name) + 30;
    Codes c;
    for (int i = 0; i < 25; ++i)
        c.add(QString::number(i), name);
    CodeItem* parent = c.list[3];
    c.add(QStringLiteral("x"), QStringLiteral("i"), &parent->children);
    // A second level whose entry opens a third is laid out as any other.
    CodeItem* opener = c.add(QStringLiteral("y"), QStringLiteral("i"), &c.list[4]->children);
    c.add(QStringLiteral("z"), QStringLiteral("i"), &opener->children);

    box.setCodeList(c.list, 3, 640);
    const SelItem* first = box.gridItems().first();
    // Twenty columns if they fit, otherwise as many as do. With W = 85, twenty would need 1700, so
    // 640 / 85 gives 7 columns, and 25 items make (25 + 6) / 7 = 4 rows.
    const int columns = 20 * W <= 640 ? 20 : 640 / W;
    EXPECT_EQ(first->width, W);
    EXPECT_EQ(first->height, 2 * fm.height());
    EXPECT_EQ(first->columnCount, columns);
    EXPECT_EQ(first->rowCount, (25 + columns - 1) / columns);
    EXPECT_EQ(box.width(), qMax(columns * W + 30, box.minimumSizeHint().width()));
    // The first item of the second row, whatever the column count; it is the eighth when there are
    // 7 columns.
    const SelItem* eighth = box.gridItems()[columns];
    EXPECT_EQ(eighth->rect.topLeft(), QPoint(0, 2 * fm.height()));
    EXPECT_EQ(first->markRect.left(), W - 13);
    EXPECT_TRUE(first->text.startsWith(QLatin1Char(' ') + name));

    // Children: laid out for the grid's width; narrow names stand in 20 columns.
    const SelItem* child = box.gridItems()[3]->children.first();
    EXPECT_EQ(child->width, fm.horizontalAdvance(QStringLiteral("i")) + 15);
    // Children are fitted into the width the grid really uses, not into 640. With 7 columns of 85
    // that is 595: a child 19 wide gets 20 columns, one 35 wide gets 17.
    EXPECT_EQ(child->columnCount, 20 * child->width <= columns * W ? 20 : columns * W / child->width);
    EXPECT_TRUE(child->text.startsWith(QStringLiteral("  i")));
    const SelItem* opening = box.gridItems()[4]->children.first();
    EXPECT_EQ(opening->width, fm.horizontalAdvance(QStringLiteral("i")) + 15);
    EXPECT_EQ(opening->markRect.left(), opening->width - 13);

    // Centred on the screen.
    const QRect desk = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(box.pos(), QPoint((desk.width() - box.width()) / 2, (desk.height() - box.height()) / 2));
}

TEST(SelBoxLayout, EmptyListAndDragBand)
{
    SelBox box(QStringLiteral("请选择"));
    box.setCodeList({}, 1, 640);
    EXPECT_TRUE(box.gridItems().isEmpty());
    EXPECT_GE(box.width(), 30);
    EXPECT_GE(box.height(), 70);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("请选择"));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    box.show();
    QApplication::processEvents();

    // Returns how far the box moved, measured from where it stood, so the result does not depend
    // on the screen. The release ends the drag before the next call starts another.
    const auto drag = [&](QPoint from) {
        const QPoint start = box.pos();
        QMouseEvent press(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &press);
        // A Qt move event names no button of its own; the held left button is given in the buttons
        // state.
        QMouseEvent move(QEvent::MouseMove, from + QPoint(10, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &release);
        return box.pos() - start;
    };
    // The band that drags the window ends between these two points: y = 29 still moves it, y = 30
    // does not.
    EXPECT_EQ(drag(QPoint(10, 29)), QPoint(10, 0));
    EXPECT_EQ(drag(QPoint(10, 30)), QPoint(0, 0));
}

} // namespace
