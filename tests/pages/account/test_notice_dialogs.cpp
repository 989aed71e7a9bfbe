// The simple notice dialog ("sendSimpleNotice") and the notification
// templates dialog ("notifyTemplate", "interviewNotifyTemplate") with their
// page objects, logged in as hr_demo against the stand-in server.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/Obj_NormalNotify.h"
#include "pages/account/Obj_NotifyTemp.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using namespace qk::test;

namespace {
// Drives the notice dialog and the template editor both through clicks in their pages and through
// direct calls on their page objects, then compares the message boxes shown, the page's state and
// the rows in the server's database. Dialogs opened by a click are handled by an action queued
// beforehand, which fills local variables that are checked once the click returns. The tests rely
// on two seeded templates of each type and on their order in the list. Several of them change,
// delete or cut off server data on purpose, so the order of steps within a test matters.
const char* const kPlainTemplate = "i9700000-0000-4000-8000-000000000001";   // 资料补充
const char* const kHostileTemplate = "i9700000-0000-4000-8000-000000000002"; // markup, quotes, \, U+2028

// Resumes of the seeded pool, as a list page hands them over.
QVector<ResumeRecord> poolResumes(std::initializer_list<int> numbers)
{
    QVector<ResumeRecord> out;
    for (int n : numbers) {
        ResumeRecord r;
        // The number is padded to twelve digits to match the seeded ids: 1 gives
        // r5000000-0000-4000-8000-000000000001.
        r.id = QString::asprintf("r5000000-0000-4000-8000-%012d", n).toStdString();
        r.jobSeekerVo.name = "第" + std::to_string(n) + "位";
        out << r;
    }
    return out;
}

// Gives each test its own message box recorder and logged-in client. The recorder is declared
// first, so it exists before the client starts and is destroyed after it. A failed login is a
// fatal failure in SetUp, and the test body is then not run.
class NoticeDialogs : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }
    QString serverText(const QString& sql, const QVariantList& values = {}) const
    {
        return client.serverValue(sql, values).toString();
    }
    int notices(const QString& title) const
    {
        // One row is stored per receiver, so the count equals the number of resumes notified.
        // Tests that count need a title no other notice uses.
        return client.serverValue(u("SELECT count(*) FROM applicant_notice WHERE title = ?"), {title}).toInt();
    }

    QuietDialogs quiet;
    OnlineClient client;
};
} // namespace

TEST_F(NoticeDialogs, TheTalentPoolSendsANoticeFromATemplate)
{
    PageView pool(u("talentStock"));
    ASSERT_TRUE(pool.waitLoaded());
    ASSERT_TRUE(pool.waitFor(u("document.querySelectorAll('#list tr.row').length > 2")));
    ASSERT_TRUE(pool.waitIdle());
    // Read before the dialog opens, to compare with its receivers later: ticked rows 1 and 3 are
    // indexes 0 and 2 here.
    const QStringList names = pool.texts(u("#list tr.row a.name"));
    for (int row : {1, 3})
        ASSERT_TRUE(pool.clickAndWait(u("#list tr.row:nth-child(%1) td.check input").arg(row)));
    const QString hostile = serverText(u("SELECT content FROM interview_template WHERE id = ?"), {u(kHostileTemplate)});
    // Checks the premise of the test: U+2028 counts as a line end in JavaScript source, so text
    // carrying it shows whether the content reaches the page intact.
    ASSERT_TRUE(hostile.contains(QChar(0x2028)));

    QStringList offered, receivers;
    QString typedContent;
    // Queued before the click that opens the dialog, since the action has to be waiting when the
    // dialog appears. A failed ASSERT inside leaves just this lambda; the checks after the click
    // still run and then see empty lists.
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView notice(dlg->widget());
        ASSERT_TRUE(notice.waitLoaded());
        receivers = notice.texts(u("#list tr.row td:nth-child(2)"));
        offered = notice.texts(u("#template option"));
        // The hostile template's text becomes the notice's text as written.
        ASSERT_TRUE(notice.choose(u("#template"), u("2")));
        // Read back from the field itself, so the comparison covers the whole way from the
        // database into the form.
        typedContent = notice.js(u("document.getElementById('content').value")).toString();
        // Each missing part is named in turn; nothing goes out.
        ASSERT_TRUE(notice.clickAndWait(u("#btnSend")));
        // A sending way was already ticked when the dialog opened, which is why the first send
        // complained about the title. This click unticks it, and the next send stops at the
        // missing way although the title is still empty.
        ASSERT_TRUE(notice.clickAndWait(u("#byMail")));
        ASSERT_TRUE(notice.clickAndWait(u("#btnSend")));
        ASSERT_TRUE(notice.clickAndWait(u("#bySms")));
        ASSERT_TRUE(notice.type(u("#title"), u("请补充材料") + escapes()));
        ASSERT_TRUE(notice.clickAndWait(u("#btnSend")));
        // A successful send closes the dialog by itself; no close button is pressed here.
        EXPECT_FALSE(dlg->isVisible());
    });
    ASSERT_TRUE(pool.clickAndWait(u("#btnNotice")));

    EXPECT_EQ((QStringList{names.at(0), names.at(2)}), receivers);
    EXPECT_EQ((QStringList{u("-请选择通知模板-"), u("资料补充"), u("<b>\"结果\"</b> & '通知'")}), offered);
    EXPECT_EQ(hostile, typedContent);
    // One message for each of the three sends, in the order they were pressed.
    EXPECT_EQ((QStringList{u("请输入通知标题!"), u("请至少选择一种发送方式!"), u("通知成功!")}),
              QuietDialogs::shownTexts());
    // Sent by short message only, to both ticked resumes, the text as the
    // template holds it.
    EXPECT_EQ(2, notices(u("请补充材料") + escapes()));
    // DISTINCT folds both receivers' rows into one value, so a single differing row would make the
    // list longer and fail the check.
    EXPECT_EQ(QStringList{u("2")},
              client.serverColumn(u("SELECT DISTINCT send_type FROM applicant_notice WHERE title = ?"),
                                  {u("请补充材料") + escapes()}));
    EXPECT_EQ(QStringList{hostile},
              client.serverColumn(u("SELECT DISTINCT content FROM applicant_notice WHERE title = ?"),
                                  {u("请补充材料") + escapes()}));
    EXPECT_TRUE(pool.js(u("typeof window.hacked === 'undefined'")).toBool());
}

TEST_F(NoticeDialogs, ReceiversAndSendingWaysAreCheckedInOrder)
{
    PageView view(u("sendSimpleNotice"));
    auto* notice = view.object<Obj_NormalNotify>();
    ASSERT_NE(nullptr, notice);
    const QVector<ResumeRecord> resumes = poolResumes({1, 2, 3});
    // One input holding all three resumes; the row numbers passed to confirm below count from 1 in
    // this order.
    notice->setInputs({resumes});
    ASSERT_TRUE(view.waitLoaded());
    EXPECT_EQ((QStringList{u("第1位"), u("第2位"), u("第3位")}), view.texts(u("#list tr.row td:nth-child(2)")));

    struct Case
    {
        const char *rows, *mail, *sms, *title, *text, *message;
    };
    // Each case leaves out a part to show which check comes first: receivers, then sending way,
    // then title, then content. With three receivers, "0;4;x" selects nobody, because 0 and 4 are
    // out of range and x is no number. A way passed as "-1" counts as not chosen, so the third
    // case is stopped there although title and content are empty too.
    const Case refused[] = {
        {"", "1", "2", "t", "c", "请选择需要通知的对象!"},    {"0;4;x", "1", "2", "t", "c", "请选择需要通知的对象!"},
        {"1", "-1", "-1", "", "", "请至少选择一种发送方式!"}, {"1", "1", "-1", "", "", "请输入通知标题!"},
        {"1", "-1", "2", "t", "", "通知内容不能为空!"},
    };
    for (const Case& c : refused) {
        // Cleared for every case, so that exactly one message is expected and a second complaint
        // would fail.
        MsgBox::clearShownBoxes();
        notice->confirm(u(c.rows), u(c.mail), u(c.sms), u(c.title), u(c.text));
        EXPECT_EQ(QStringList{u(c.message)}, QuietDialogs::shownTexts()) << c.rows << c.title;
    }
    // The refusals must come before anything is sent, so no row may exist yet.
    EXPECT_EQ(0, client.serverValue(u("SELECT count(*) FROM applicant_notice WHERE notice_kind = '3'")).toInt());

    // A failed send keeps the dialog and its input.
    client.serverExec(u("UPDATE resume SET del_flag = '1' WHERE id = ?"), {QString::fromStdString(resumes.at(0).id)});
    MsgBox::clearShownBoxes();
    // Row 1 is the resume just marked deleted on the server, so the input passes the dialog's own
    // checks and the send fails at the server.
    notice->confirm(u("1"), u("1"), u("2"), u("标题"), u("内容"));
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(QStringList{u("通知失败")}, QuietDialogs::shownTexts());
    EXPECT_TRUE(view.dialog()->isVisible());

    // "3;x;2": the third and second receivers, in that order; both ways.
    MsgBox::clearShownBoxes();
    notice->confirm(u("3;x;2"), u("1"), u("2"), u("面试安排"), u("内容"));
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(QStringList{u("通知成功!")}, QuietDialogs::shownTexts());
    // The ids are joined by semicolons in the order of the row text, not of the list: "3;x;2"
    // gives the third id, then the second, and x is skipped.
    EXPECT_EQ(QString::fromStdString(resumes.at(2).id + ";" + resumes.at(1).id), notice->sentResumeIds());
    EXPECT_EQ(
        QStringList{u("3")},
        client.serverColumn(u("SELECT DISTINCT send_type FROM applicant_notice WHERE title = ?"), {u("面试安排")}));
    // Sending both ways still stores one row per receiver, so two rows and not four.
    EXPECT_EQ(2, notices(u("面试安排")));
    EXPECT_FALSE(view.dialog()->isVisible());
}

TEST_F(NoticeDialogs, TemplateChoicesGiveTheirTexts)
{
    PageView view(u("sendSimpleNotice"));
    auto* notice = view.object<Obj_NormalNotify>();
    ASSERT_NE(nullptr, notice);
    ASSERT_TRUE(view.waitLoaded());
    // No inputs were set, so the list shows its empty row.
    EXPECT_EQ(u("没有通知对象"), view.text(u("#list tr.empty")));
    const QString first = serverText(u("SELECT content FROM interview_template WHERE id = ?"), {u(kPlainTemplate)});
    // Choices count from 1 because 0 is the placeholder, so "1" is the first template.
    EXPECT_EQ(first, notice->changeTemplate(u("1")));
    // The placeholder, an empty text, a non-number, a number past the two templates and a negative
    // one all give an empty text.
    for (const char* none : {"0", "", "x", "3", "-1"})
        EXPECT_TRUE(notice->changeTemplate(u(none)).isEmpty()) << none;
    // The placeholder alone when the templates cannot be read.
    client.stopServer();
    // A second dialog is needed, since the first one loaded its templates while the server was
    // still running.
    PageView offline(u("sendSimpleNotice"));
    ASSERT_TRUE(offline.waitLoaded());
    EXPECT_EQ(QStringList{u("-请选择通知模板-")}, offline.texts(u("#template option")));
}

TEST_F(NoticeDialogs, TemplatesAreEditedAddedAndDeletedFromTheNoticeDialog)
{
    PageView view(u("sendSimpleNotice"));
    ASSERT_TRUE(view.waitLoaded());
    // Filled inside the queued action and compared after it, when the editor is closed.
    QStringList listed, afterSave;
    int keptAfterNo = 0;
    QString editedName, editedContent;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView editor(dlg->widget());
        ASSERT_TRUE(editor.waitLoaded());
        ASSERT_TRUE(editor.waitIdle());
        listed = editor.texts(u("#list tr.row td"));
        // The hostile template opens in the form as written.
        ASSERT_TRUE(editor.clickAndWait(u("#list tr.row:nth-child(2) td")));
        editedName = editor.js(u("document.getElementById('name').value")).toString();
        editedContent = editor.js(u("document.getElementById('content').value")).toString();
        // Edited and saved under its id.
        ASSERT_TRUE(editor.clickAndWait(u("#list tr.row:nth-child(1) td")));
        // Typing replaces what the field held: the stored content is later expected to be exactly
        // this text.
        ASSERT_TRUE(editor.type(u("#content"), u("请在五天内补充。")));
        ASSERT_TRUE(editor.clickAndWait(u("#btnSave")));
        ASSERT_TRUE(editor.waitIdle());
        // A new one: the name first, then saved as a simple-notice template.
        ASSERT_TRUE(editor.clickAndWait(u("#btnNew")));
        // Saving with an empty name is refused with a message, and the form stays on the new
        // template, so the name typed next completes the same entry.
        ASSERT_TRUE(editor.clickAndWait(u("#btnSave")));
        // The added characters have to survive the page, the request and the database unchanged;
        // the list and the stored row are both compared with them.
        ASSERT_TRUE(editor.type(u("#name"), u("到岗提醒") + escapes()));
        ASSERT_TRUE(editor.type(u("#content"), u("请按时到岗。") + escapes()));
        ASSERT_TRUE(editor.clickAndWait(u("#btnSave")));
        ASSERT_TRUE(editor.waitIdle());
        afterSave = editor.texts(u("#list tr.row td"));
        // The form is free for the next new template.
        EXPECT_TRUE(editor.js(u("document.getElementById('name').value")).toString().isEmpty());
        // The hostile one is deleted.
        ASSERT_TRUE(editor.clickAndWait(u("#list tr.row:nth-child(2) td")));
        // Asked first: declined, it stays.
        MsgBox::queueAnswer(MsgBtnNo);
        ASSERT_TRUE(editor.clickAndWait(u("#btnDelete")));
        ASSERT_TRUE(editor.waitIdle());
        // Three rows: the two seeded templates and the one just added.
        keptAfterNo = editor.count(u("#list tr.row"));
        // The answer has to be queued before the click, because the question is asked while the
        // click is being handled.
        MsgBox::queueAnswer(MsgBtnYes);
        ASSERT_TRUE(editor.clickAndWait(u("#btnDelete")));
        ASSERT_TRUE(editor.waitIdle());
        ASSERT_TRUE(editor.clickAndWait(u("#btnClose")));
    });
    ASSERT_TRUE(view.clickAndWait(u("#btnTemplates")));

    EXPECT_EQ((QStringList{u("资料补充"), u("<b>\"结果\"</b> & '通知'")}), listed);
    EXPECT_EQ(u("<b>\"结果\"</b> & '通知'"), editedName);
    EXPECT_EQ(serverText(u("SELECT content FROM interview_template WHERE id = ?"), {u(kHostileTemplate)}),
              editedContent);
    EXPECT_EQ((QStringList{u("资料补充"), u("<b>\"结果\"</b> & '通知'"), u("到岗提醒") + escapes()}), afterSave);
    EXPECT_EQ(3, keptAfterNo);
    const QString question = u("确定删除这个模板吗?");
    // In order: the edit saved, the nameless save refused, the new template saved, the question
    // answered No, the question answered Yes, and the deletion confirmed.
    EXPECT_EQ(
        (QStringList{u("保存成功!"), u("模板名称不能为空!"), u("保存成功!"), question, question, u("模板删除成功!")}),
        QuietDialogs::shownTexts());
    // Looked up by the seeded id, which shows that the edit changed the existing row instead of
    // adding another.
    EXPECT_EQ(u("请在五天内补充。"),
              serverText(u("SELECT content FROM interview_template WHERE id = ?"), {u(kPlainTemplate)}));
    // Type and owner are joined with a bar so that one query checks both: 0 is the simple notice
    // type.
    EXPECT_EQ(u("0|h0000000-0000-4000-8000-000000000001"),
              serverText(u("SELECT type || '|' || hr_id FROM interview_template WHERE name = ?"),
                         {u("到岗提醒") + escapes()}));
    EXPECT_EQ(u("请按时到岗。") + escapes(),
              serverText(u("SELECT content FROM interview_template WHERE name = ?"), {u("到岗提醒") + escapes()}));
    // Deleting marks the row and keeps it in the table, so the check reads the flag instead of
    // expecting no row.
    EXPECT_EQ(u("1"), serverText(u("SELECT del_flag FROM interview_template WHERE id = ?"), {u(kHostileTemplate)}));
    // The notice dialog offers the templates as they are now.
    EXPECT_EQ((QStringList{u("-请选择通知模板-"), u("资料补充"), u("到岗提醒") + escapes()}),
              view.texts(u("#template option")));
}

TEST_F(NoticeDialogs, InterviewTemplatesAreTheirOwnTypeAndFailuresAreSaid)
{
    PageView view(u("interviewNotifyTemplate"));
    auto* editor = view.object<Obj_NotifyTemp>();
    ASSERT_NE(nullptr, editor);
    // Set before the load is awaited, so that the list is read for type 1 and shows the interview
    // templates instead of the simple ones.
    editor->setTemplateType(u("1"));
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ((QStringList{u("初试通知"), u("复试通知")}), view.texts(u("#list tr.row td")));
    ASSERT_TRUE(view.type(u("#name"), u("终面通知")));
    ASSERT_TRUE(view.type(u("#content"), u("请参加终面。")));
    ASSERT_TRUE(view.clickAndWait(u("#btnSave")));
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(u("1"), serverText(u("SELECT type FROM interview_template WHERE name = ?"), {u("终面通知")}));
    EXPECT_EQ(3, view.count(u("#list tr.row")));

    // An unknown id shows nothing; an empty name comes before empty content.
    MsgBox::clearShownBoxes();
    // A marker in the form: if the unknown id below cleared or replaced the fields, this text
    // would be gone.
    ASSERT_TRUE(view.type(u("#name"), u("未改")));
    editor->editTemplate(u("nowhere"));
    EXPECT_EQ(u("未改"), view.js(u("document.getElementById('name').value")).toString());
    editor->saveOrUpdateTemplate(QString(), QString(), QString(), u("1"));
    EXPECT_EQ(QStringList{u("模板名称不能为空!")}, QuietDialogs::shownTexts());
    // A name without content is refused too, and nothing is saved.
    MsgBox::clearShownBoxes();
    editor->saveOrUpdateTemplate(QString(), u("空通知"), QString(), u("1"));
    // Waits for any request that might have gone out, so that the count of 0 below is not taken
    // too early.
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(QStringList{u("模板内容不能为空!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(u("0"), serverText(u("SELECT count(*) FROM interview_template WHERE name = ?"), {u("空通知")}));

    // Without the server: both actions fail with their messages and the
    // list stays.
    client.stopServer();
    MsgBox::clearShownBoxes();
    editor->saveOrUpdateTemplate(QString(), u("名称"), u("内容"), u("1"));
    ASSERT_TRUE(view.waitIdle());
    MsgBox::queueAnswer(MsgBtnYes);
    // The id comes from the list read while the server was up. The list must not be empty here, as
    // first() needs an element.
    editor->delTempLate(QString::fromStdString(editor->templateList().first().id));
    ASSERT_TRUE(view.waitIdle());
    // The deletion still asks its question before it fails, so three messages are expected from
    // two actions.
    EXPECT_EQ((QStringList{u("保存失败!"), u("确定删除这个模板吗?"), u("模板删除失败!")}), QuietDialogs::shownTexts());
    EXPECT_EQ(3, view.count(u("#list tr.row")));
}

// A new template whose save the platform never answered (it never got it):
// the form keeps what was typed, so that saving again, as the message
// offers, stores it, and once.
TEST_F(NoticeDialogs, ANewTemplateNotAnsweredStaysInTheFormToBeSavedAgain)
{
    PageView view(u("interviewNotifyTemplate"));
    auto* editor = view.object<Obj_NotifyTemp>();
    ASSERT_NE(nullptr, editor);
    editor->setTemplateType(u("1"));
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.waitIdle());
    // Declared before the routing that uses it, so it outlives that routing at the end of the
    // test.
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    const RoutedThrough routed(client.center()->config(), u("PositionService"), relay);
    // Counts the rows in the database itself, so it tells what was really stored whatever the page
    // says.
    const auto stored = [&] {
        return client.serverValue(u("SELECT count(*) FROM interview_template WHERE name = ?"), {u("终面通知")}).toInt();
    };
    {
        // Shortens the wait for an answer within this block, so the unanswered save gives up
        // quickly and the later one runs with the normal wait.
        const ShortAnswerWait quick{2};
        // Holds one request whose text contains this operation name; the quote at its end keeps
        // longer names from matching. The second save is therefore let through.
        relay.holdRequests(1, {"urn:saveOrUpdateInterviewInformTemplate\""});
        ASSERT_TRUE(view.type(u("#name"), u("终面通知")));
        ASSERT_TRUE(view.type(u("#content"), u("请参加终面。")));
        ASSERT_TRUE(view.clickAndWait(u("#btnSave")));
        ASSERT_TRUE(view.waitIdle());
    }
    // Confirms that the save got as far as the relay, so the message below stems from the missing
    // answer and not from a request that was never sent.
    ASSERT_EQ(1, relay.held());
    ASSERT_EQ(1, QuietDialogs::shownTexts().size());
    EXPECT_TRUE(QuietDialogs::shownTexts().first().startsWith(u("平台没有应答，不知道是否已保存")))
        << QuietDialogs::shownTexts().first().toStdString();
    EXPECT_EQ(0, stored());
    // The two seeded templates alone: an unanswered save must not appear in the list.
    EXPECT_EQ(2, view.count(u("#list tr.row")));
    EXPECT_EQ(u("终面通知"), view.js(u("document.getElementById('name').value")).toString());
    EXPECT_EQ(u("请参加终面。"), view.js(u("document.getElementById('content').value")).toString());

    // Saved again: stored once, listed, and the form is free again.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(view.clickAndWait(u("#btnSave")));
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(QStringList{u("保存成功!")}, QuietDialogs::shownTexts());
    // Exactly one row: neither the held request nor the repeated save may leave a second copy.
    EXPECT_EQ(1, stored());
    EXPECT_EQ(3, view.count(u("#list tr.row")));
    EXPECT_TRUE(view.js(u("document.getElementById('name').value")).toString().isEmpty());
}

// A template deleted elsewhere while it is open here: its edit is refused
// and said deleted, the template stays deleted, and the list reads again.
TEST_F(NoticeDialogs, AnEditOfATemplateDeletedMeanwhileIsRefusedAndSaidDeleted)
{
    const QString first = u("i0000000-0000-4000-8000-000000000601"); // 初试通知
    PageView view(u("interviewNotifyTemplate"));
    auto* editor = view.object<Obj_NotifyTemp>();
    ASSERT_NE(nullptr, editor);
    editor->setTemplateType(u("1"));
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.waitIdle());
    ASSERT_TRUE(view.clickAndWait(u("#list tr.row:nth-child(1) td")));
    // Makes sure that the first row is the template with the id above, since the next step deletes
    // by that id.
    ASSERT_EQ(u("初试通知"), view.js(u("document.getElementById('name').value")).toString());
    // Changed directly in the database, so the open form knows nothing of it and still saves under
    // the old id.
    ASSERT_TRUE(client.serverExec(u("UPDATE interview_template SET del_flag = '1' WHERE id = ?"), {first}));
    ASSERT_TRUE(view.type(u("#content"), u("改过的内容")));
    ASSERT_TRUE(view.clickAndWait(u("#btnSave")));
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(QStringList{u("该模板已被删除!")}, QuietDialogs::shownTexts());
    // The refused save must not bring the template back by resetting its flag.
    EXPECT_EQ(u("1"), serverText(u("SELECT del_flag FROM interview_template WHERE id = ?"), {first}));
    EXPECT_NE(u("改过的内容"), serverText(u("SELECT content FROM interview_template WHERE id = ?"), {first}));
    // The deleted template has left the list without a reload by the test, so the refusal itself
    // made the page read it again.
    EXPECT_EQ(QStringList{u("复试通知")}, view.texts(u("#list tr.row td")));
}
