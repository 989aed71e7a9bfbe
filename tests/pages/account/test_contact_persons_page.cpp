// The contact person pages, logged in as hr_demo against the stand-in
// server: the settings list ("normalRelative") page by page, the editor
// dialog ("relativeAdd"), and the picker ("relative") that the resume
// forwarding dialog opens.
#include "tests/pages/PageHarness.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/Obj_AddLinkman.h"
#include "pages/account/Obj_Linkman.h"
#include "pages/account/Obj_NormalRelative.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

using namespace qk::test;

namespace {

const char* const kHrId = "h0000000-0000-4000-8000-000000000001";
// Markup, quotes, a backslash and a line separator: shown as written.
const QString kTyped = QString::fromUtf8("<img src=x onerror=\"alert(1)\">'\\赵");
const QString kHostile = kTyped + QChar(0x2028) + u("钱");

void drive(HtmlWidgetModel* dlg, const std::function<void(PageView&)>& f)
{
    {
        PageView page(dlg->widget());
        if (page.waitLoaded())
            f(page);
        else
            ADD_FAILURE() << "the dialog's page did not load";
    }
    if (dlg->isVisible())
        dlg->OnClose();
}

class ContactPersons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        AppContext::instance().maximized = false;
    }
    void TearDown() override { AppContext::instance().maximized = false; }
    // Eleven more contact persons after the three seeded ones: 14 in all,
    // the 13th (row 3 of page 2) named "第13位".
    void addEleven()
    {
        for (int n = 4; n <= 14; ++n) {
            const QString name = n == 14 ? kHostile : u("第%1位").arg(n);
            ASSERT_TRUE(client.serverExec(
                u("INSERT INTO contact_person (id, hr_id, name, email, qq, create_time) VALUES (?, ?, ?, ?, ?, ?)"),
                {u("n9000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')), u(kHrId), name,
                 u("c%1@company.example.com").arg(n), u("qq%1").arg(n),
                 u("2024-02-%1 09:00:00").arg(n, 2, 10, QLatin1Char('0'))}));
        }
    }
    QString contactValue(const QString& column, const QString& id) const
    {
        return client.serverValue(u("SELECT %1 FROM contact_person WHERE id = ?").arg(column), {id}).toString();
    }
    QuietDialogs quiet;
    OnlineClient client;
};

} // namespace

TEST_F(ContactPersons, SettingsPageListsPagesAndEditsTheRowOfThePageShown)
{
    addEleven();
    PageView page(u("normalRelative"), QSize(600, 400));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_NE(nullptr, page.object<Obj_NormalRelative>());
    EXPECT_EQ(10, page.count(u("#list tr.row")));
    EXPECT_EQ(u("共 14 位联系人"), page.text(u("#summary")));
    EXPECT_EQ(u("王敏"), page.text(u("#list tr.row:nth-child(1) td:nth-child(2)")));

    ASSERT_TRUE(page.clickAndWait(u("#pager .next")));
    ASSERT_EQ(4, page.count(u("#list tr.row")));
    EXPECT_EQ((QStringList{u("11"), u("12"), u("13"), u("14")}), page.texts(u("#list tr.row td:nth-child(1)")));
    EXPECT_EQ(kHostile,
              page.js(u("document.querySelector('#list tr.row:nth-child(4) td:nth-child(2)').textContent")).toString());
    EXPECT_EQ(0, page.count(u("#list img")));

    // Row 3 of page 2 is the 13th contact person: the editor gets all of it
    // and saves it under its own id.
    const QString id13 = u("n9000000-0000-4000-8000-000000000013");
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        drive(dlg, [&](PageView& editor) {
            ASSERT_NE(nullptr, editor.object<Obj_AddLinkman>());
            EXPECT_EQ(u("第13位"), editor.js(u("document.getElementById('name').value")).toString());
            EXPECT_EQ(u("c13@company.example.com"), editor.js(u("document.getElementById('email').value")).toString());
            ASSERT_TRUE(editor.type(u("#email"), u("new13@company.example.com")));
            ASSERT_TRUE(editor.clickAndWait(u("#btnOk")));
            EXPECT_EQ(QStringList{u("操作成功!")}, QuietDialogs::shownTexts());
            EXPECT_FALSE(dlg->isVisible());
        });
    });
    ASSERT_TRUE(page.clickAndWait(u("#list tr.row:nth-child(3) a.edit")));
    EXPECT_EQ(u("new13@company.example.com"), contactValue(u("email"), id13));
    EXPECT_EQ(u("qq13"), contactValue(u("qq"), id13)); // the other fields travel unchanged
    EXPECT_EQ(
        u("14"),
        client.serverValue(u("SELECT count(*) FROM contact_person WHERE hr_id = ? AND del_flag = '0'"), {u(kHrId)})
            .toString());
    // Reloaded on the same page.
    EXPECT_EQ(u("new13@company.example.com"), page.text(u("#list tr.row:nth-child(3) td:nth-child(3)")));

    // Maximised, a page holds 15.
    AppContext::instance().maximized = true;
    page.object<Obj_NormalRelative>()->goToPage(u("1"));
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(14, page.count(u("#list tr.row")));
    // Not a number: page 0, which the server answers as the first.
    page.object<Obj_NormalRelative>()->goToPage(u("x"));
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(14, page.count(u("#list tr.row")));
}

// A later page whose rows are gone, or a page size that changed, shows the
// page that holds rows: rows 11 to 14 maximised are on the first page of
// fifteen; the last rows deleted elsewhere and the last one here, the
// first page, now the last.
TEST_F(ContactPersons, ALaterPageStaysWithinTheListWhenItsPagesChange)
{
    addEleven();
    PageView page(u("normalRelative"), QSize(600, 400));
    ASSERT_TRUE(page.waitLoaded());
    auto* object = page.object<Obj_NormalRelative>();
    ASSERT_TRUE(page.clickAndWait(u("#pager .next")));
    ASSERT_EQ(u("2 / 2 页"), page.text(u("#pager .at")));

    AppContext::instance().maximized = true;
    object->loadData(0);
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(u("1 / 1 页"), page.text(u("#pager .at")));
    EXPECT_EQ(14, page.count(u("#list tr.row")));
    AppContext::instance().maximized = false;
    object->goToPage(u("2"));
    ASSERT_TRUE(page.waitIdle());
    ASSERT_EQ(u("2 / 2 页"), page.text(u("#pager .at")));

    ASSERT_TRUE(client.serverExec(u("UPDATE contact_person SET del_flag = '1' WHERE id IN (?, ?, ?)"),
                                  {u("n9000000-0000-4000-8000-000000000011"), u("n9000000-0000-4000-8000-000000000012"),
                                   u("n9000000-0000-4000-8000-000000000013")}));
    MsgBox::Seam::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(page.clickAndWait(u("#list tr.row:nth-child(4) a.del")));
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(u("删除成功!"), QuietDialogs::shownTexts().value(1));
    EXPECT_EQ(u("1 / 1 页"), page.text(u("#pager .at")));
    EXPECT_EQ(10, page.count(u("#list tr.row")));
    EXPECT_EQ(u("王敏"), page.text(u("#list tr.row:nth-child(1) td:nth-child(2)")));
}

TEST_F(ContactPersons, AddingChecksTheFormAndAClosedDialogReloadsNothing)
{
    PageView page(u("normalRelative"), QSize(600, 400));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_EQ(3, page.count(u("#list tr.row")));
    page.js(u("window.loads = 0; var keep = setData; setData = function (t) { loads++; keep(t); };"));

    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) { dlg->OnClose(); });
    ASSERT_TRUE(page.clickAndWait(u("#btnAdd")));
    EXPECT_EQ(0, page.js(u("loads")).toInt());

    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        drive(dlg, [&](PageView& editor) {
            const std::pair<const char*, const char*> refused[] = {{"", "姓名不能为空!"}, {"x", "请输入正确的邮箱!"}};
            for (const auto& r : refused) {
                MsgBox::clearShownBoxes();
                ASSERT_TRUE(editor.type(u("#name"), u(r.first)));
                ASSERT_TRUE(editor.type(u("#email"), QString()));
                ASSERT_TRUE(editor.clickAndWait(u("#btnOk")));
                EXPECT_EQ(QStringList{u(r.second)}, QuietDialogs::shownTexts());
            }
            MsgBox::clearShownBoxes();
            ASSERT_TRUE(editor.type(u("#name"), kTyped));
            ASSERT_TRUE(editor.type(u("#email"), u("zhao@company.example.com")));
            ASSERT_TRUE(editor.clickAndWait(u("#btnOk")));
            EXPECT_EQ(QStringList{u("操作成功!")}, QuietDialogs::shownTexts());
        });
    });
    ASSERT_TRUE(page.clickAndWait(u("#btnAdd")));
    // A new one (its own id) of this user, stored as typed.
    EXPECT_EQ(kTyped, client
                          .serverValue(u("SELECT name FROM contact_person WHERE email = 'zhao@company.example.com' "
                                         "AND hr_id = ?"),
                                       {u(kHrId)})
                          .toString());
    EXPECT_EQ(1, page.js(u("loads")).toInt());
    ASSERT_EQ(4, page.count(u("#list tr.row")));
    EXPECT_EQ(kTyped,
              page.js(u("document.querySelector('#list tr.row:nth-child(4) td:nth-child(2)').textContent")).toString());
}

// A new contact person whose answer is lost after the platform kept it:
// unknown, never failed; the same again from the dialog is kept once, and
// the list read again when the dialog closes shows it.
TEST_F(ContactPersons, AnAdditionWhoseAnswerIsLostIsToldUnknownAndKeptOnce)
{
    PageView page(u("normalRelative"), QSize(600, 400));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_EQ(3, page.count(u("#list tr.row")));
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("PositionService"), relay);
    const auto kept = [&] {
        return client
            .serverValue(
                u("SELECT count(*) FROM contact_person WHERE email = 'lost@company.example.com' AND hr_id = ?"),
                {u(kHrId)})
            .toInt();
    };
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        drive(dlg, [&](PageView& editor) {
            relay.dropAnswers(1, {"urn:saveOrUpdate\""});
            ASSERT_TRUE(editor.type(u("#name"), u("孙立")));
            ASSERT_TRUE(editor.type(u("#email"), u("lost@company.example.com")));
            ASSERT_TRUE(editor.clickAndWait(u("#btnOk")));
            ASSERT_TRUE(editor.waitIdle());
            ASSERT_EQ(1, QuietDialogs::shownTexts().size());
            EXPECT_TRUE(QuietDialogs::shownTexts().at(0).startsWith(u("平台没有应答，不知道是否已保存")))
                << QuietDialogs::shownTexts().at(0).toStdString();
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_EQ(1, kept()) << "the platform took it";
            MsgBox::clearShownBoxes();
            ASSERT_TRUE(editor.clickAndWait(u("#btnOk")));
            ASSERT_TRUE(editor.waitIdle());
            EXPECT_EQ(QStringList{u("操作成功!")}, QuietDialogs::shownTexts());
        });
    });
    ASSERT_TRUE(page.clickAndWait(u("#btnAdd")));
    EXPECT_EQ(1, relay.dropped());
    EXPECT_EQ(1, kept()) << "kept once";
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#list tr.row').length == 4")));
}

TEST_F(ContactPersons, DeletingAsksFirstAndFailsWithoutTheServer)
{
    PageView page(u("normalRelative"), QSize(600, 400));
    ASSERT_TRUE(page.waitLoaded());
    const QString lihua = u("n0000000-0000-4000-8000-000000000602");
    // "No": nothing reaches the server.
    MsgBox::Seam::queueAnswer(MsgBtnNo);
    ASSERT_TRUE(page.clickAndWait(u("#list tr.row:nth-child(2) a.del")));
    EXPECT_EQ(u("0"), contactValue(u("del_flag"), lihua));
    EXPECT_EQ(u("确定删除选中的联系人吗?"), QuietDialogs::shownTexts().value(0));

    MsgBox::clearShownBoxes();
    MsgBox::Seam::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(page.clickAndWait(u("#list tr.row:nth-child(2) a.del")));
    EXPECT_EQ(u("1"), contactValue(u("del_flag"), lihua));
    EXPECT_EQ(u("删除成功!"), QuietDialogs::shownTexts().value(1));
    EXPECT_EQ(2, page.count(u("#list tr.row")));

    // Rows that are not on the page do nothing, even after a yes.
    MsgBox::Seam::queueAnswer(MsgBtnYes);
    page.object<Obj_NormalRelative>()->del(u("7"));
    EXPECT_EQ(
        u("2"),
        client.serverValue(u("SELECT count(*) FROM contact_person WHERE hr_id = ? AND del_flag = '0'"), {u(kHrId)})
            .toString());

    // The answer lost after the platform deleted it: unknown, never failed,
    // and the list read again shows the row gone.
    {
        ConfigOpt& config = client.center()->config();
        const QString endpoint = config.getValue(u("PositionService"));
        DelayingProxy relay{client.server().port(), 0};
        ASSERT_TRUE(relay.ok());
        routeThrough(config, u("PositionService"), relay);
        relay.dropAnswers(1, {"urn:delContactPerson\""});
        MsgBox::clearShownBoxes();
        MsgBox::Seam::queueAnswer(MsgBtnYes);
        ASSERT_TRUE(page.clickAndWait(u("#list tr.row:nth-child(2) a.del")));
        ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#list tr.row').length == 1")));
        config.setValue(u("PositionService"), endpoint);
        EXPECT_EQ(1, relay.dropped());
        EXPECT_EQ(u("平台没有应答，不知道是否已删除联系人；请查看刷新后的列表，再删除一次不会重复。"),
                  QuietDialogs::shownTexts().value(1));
    }

    client.stopServer();
    MsgBox::clearShownBoxes();
    MsgBox::Seam::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(page.clickAndWait(u("#list tr.row:nth-child(1) a.del")));
    EXPECT_EQ(u("删除失败!"), QuietDialogs::shownTexts().value(1));
    EXPECT_EQ(1, page.count(u("#list tr.row")));
}

// A contact deleted elsewhere while its row is still on this page: the
// edit is refused, the contact stays deleted, the editor says so and the
// list reads again.
TEST_F(ContactPersons, AnEditOfAContactDeletedMeanwhileIsRefusedAndSaidDeleted)
{
    PageView page(u("normalRelative"), QSize(600, 400));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_EQ(3, page.count(u("#list tr.row")));
    const QString lihua = u("n0000000-0000-4000-8000-000000000602");
    ASSERT_TRUE(client.serverExec(u("UPDATE contact_person SET del_flag = '1' WHERE id = ?"), {lihua}));
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        drive(dlg, [&](PageView& editor) {
            ASSERT_TRUE(editor.type(u("#email"), u("late@company.example.com")));
            ASSERT_TRUE(editor.clickAndWait(u("#btnOk")));
            EXPECT_EQ(QStringList{u("该联系人已被删除!")}, QuietDialogs::shownTexts());
            EXPECT_FALSE(dlg->isVisible());
        });
    });
    ASSERT_TRUE(page.clickAndWait(u("#list tr.row:nth-child(2) a.edit")));
    EXPECT_EQ(u("1"), contactValue(u("del_flag"), lihua));
    EXPECT_NE(u("late@company.example.com"), contactValue(u("email"), lihua));
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
}

TEST_F(ContactPersons, TheForwardingDialogTakesTheAddressesPickedInThePicker)
{
    PageView forward(u("rsmRetransmission"), QSize(560, 400));
    ASSERT_TRUE(forward.waitLoaded());
    ASSERT_TRUE(forward.type(u("#email"), u("typed@example.com")));
    auto email = [&] { return forward.js(u("document.getElementById('email').value")).toString(); };

    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        drive(dlg, [&](PageView& picker) {
            ASSERT_NE(nullptr, picker.object<Obj_Linkman>());
            ASSERT_EQ(3, picker.count(u("#list tr.row")));
            // Added in the picker: listed at once.
            HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* add) {
                drive(add, [&](PageView& editor) {
                    ASSERT_TRUE(editor.type(u("#name"), u("周新")));
                    ASSERT_TRUE(editor.type(u("#email"), u("zhou@company.example.com")));
                    ASSERT_TRUE(editor.clickAndWait(u("#btnOk")));
                });
            });
            ASSERT_TRUE(picker.clickAndWait(u("#btnAdd")));
            ASSERT_EQ(4, picker.count(u("#list tr.row")));
            ASSERT_TRUE(picker.clickAndWait(u("#list tr.row:nth-child(2) td.check input")));
            ASSERT_TRUE(picker.clickAndWait(u("#list tr.row:nth-child(4) td.check input")));
            ASSERT_TRUE(picker.clickAndWait(u("#btnOk")));
            EXPECT_FALSE(dlg->isVisible());
        });
    });
    ASSERT_TRUE(forward.clickAndWait(u("#btnContacts")));
    EXPECT_EQ(u("lihua@company.example.com;zhou@company.example.com"), email());

    // Closed without a choice: the addresses stay.
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        drive(dlg, [&](PageView& picker) { ASSERT_TRUE(picker.clickAndWait(u("#dlgBar .close"))); });
    });
    ASSERT_TRUE(forward.clickAndWait(u("#btnContacts")));
    EXPECT_EQ(u("lihua@company.example.com;zhou@company.example.com"), email());

    // A colleague without an e-mail (张前台): the picker says so and stays;
    // unticked, the others are taken.
    QString note;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        drive(dlg, [&](PageView& picker) {
            const QStringList names = picker.texts(u("#list tr.row td:nth-child(2)"));
            const int without = names.indexOf(u("张前台")) + 1, with = names.indexOf(u("王敏")) + 1;
            ASSERT_GT(without, 0);
            ASSERT_GT(with, 0);
            ASSERT_TRUE(picker.clickAndWait(u("#list tr.row:nth-child(%1) td.check input").arg(without)));
            ASSERT_TRUE(picker.clickAndWait(u("#list tr.row:nth-child(%1) td.check input").arg(with)));
            ASSERT_TRUE(picker.clickAndWait(u("#btnOk")));
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_TRUE(picker.visible(u("#note")));
            note = picker.text(u("#note"));
            ASSERT_TRUE(picker.clickAndWait(u("#list tr.row:nth-child(%1) td.check input").arg(without)));
            ASSERT_TRUE(picker.clickAndWait(u("#btnOk")));
            EXPECT_FALSE(dlg->isVisible());
        });
    });
    ASSERT_TRUE(forward.clickAndWait(u("#btnContacts")));
    EXPECT_TRUE(note.contains(u("张前台")) && note.contains(u("没有电子邮箱"))) << note.toStdString();
    EXPECT_EQ(u("hr_demo@company.example.com"), email());

    // And the settings page shows the one added in the picker.
    PageView settings(u("normalRelative"), QSize(600, 400));
    ASSERT_TRUE(settings.waitLoaded());
    EXPECT_EQ(4, settings.count(u("#list tr.row")));
}

TEST_F(ContactPersons, APickerWithoutContactPersonsKeepsItsPage)
{
    client.stopServer();
    PageView picker(u("relative"), QSize(520, 380));
    ASSERT_TRUE(picker.waitLoaded());
    // The platform gone: no list, which is not "none yet".
    ASSERT_TRUE(picker.waitIdle());
    EXPECT_TRUE(picker.text(u("#list tr.empty")).startsWith(u("未能从平台读取联系人(")))
        << picker.text(u("#list tr.empty")).toStdString();
    picker.object<Obj_Linkman>()->edit(u("1"));
    picker.object<Obj_Linkman>()->del(u("abc"));
    EXPECT_EQ(0, HtmlWidgetModel::Seam::pending());
    // Saving in the editor fails and the editor stays.
    PageView editor(u("relativeAdd"), QSize(400, 220));
    ASSERT_TRUE(editor.waitLoaded());
    MsgBox::clearShownBoxes();
    editor.object<Obj_AddLinkman>()->confirm(u("周新"), u("zhou@company.example.com"));
    ASSERT_TRUE(editor.waitIdle());
    EXPECT_EQ(QStringList{u("操作失败!")}, QuietDialogs::shownTexts());
    EXPECT_FALSE(editor.object<Obj_AddLinkman>()->results().saved);
    EXPECT_TRUE(editor.dialog()->isVisible());
}

// While the list is still being read the page tells no count: "共 0 条"
// before the platform answered would say there are none.
TEST_F(ContactPersons, AListStillBeingReadTellsNoCount)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    const RoutedThrough routed(client.center()->config(), u("PositionService"), relay);
    relay.holdRequests(1, {"urn:getContactPersons\""});
    PageView page(u("normalRelative"), QSize(600, 400));
    // Loaded, its list not yet.
    ASSERT_TRUE(waitUntil([&] { return relay.held() == 1; }, 60000));
    ASSERT_TRUE(page.waitFor(u("document.readyState === 'complete' && !!document.querySelector('#pager .total')")));
    EXPECT_EQ(QString(), page.text(u("#pager .total")));
    EXPECT_EQ(QString(), page.text(u("#summary")));
    relay.releaseHeld();
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#list tr.row').length == 3")));
    EXPECT_EQ(u("共 3 条"), page.text(u("#pager .total")));
}
