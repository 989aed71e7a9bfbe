// What message boxes say, from callers of each kind: our own text, a text
// that carries someone else's words (a server's refusal, a typed name) and a
// record text handed on from a server's answer. Each shows as written: no
// markup formats the box, no escape code shows, nothing is decoded twice.
#include "tests/pages/PageHarness.h"

#include "SoapTestPeer.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/NormalButton.h"
#include "convert/AccountRecords.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/positions/PositionLists.h"
#include "pages/resumes/ResumeActions.h"
#include "pages/talentpool/Obj_TalentStock_AllRsm.h"
#include "tests/support/TestText.h"

#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

const char* const kBackend = "k5000000-0000-4000-8000-000000000001"; // 研发 > 后端
const char* const kTesting = "k5000000-0000-4000-8000-000000000003"; // 研发 > 测试

// Someone else's words, with markup, an ampersand, quotes and an entity.
const char* const kWords = "<b>粗</b> & \"A\" 'b' &amp; &lt;";

void submitRegistration(const PageView& page, const QString& password, const QString& again)
{
    ASSERT_TRUE(page.type(u("#username"), u("newhr02")));
    ASSERT_TRUE(page.type(u("#realname"), u("李新")));
    ASSERT_TRUE(page.type(u("#password"), password));
    ASSERT_TRUE(page.type(u("#rpassword"), again));
    ASSERT_TRUE(page.type(u("#email"), u("newhr02@mail.example.com")));
    ASSERT_TRUE(page.type(u("#yanzhen"), page.text(u("#validateNum"))));
    if (!page.js(u("document.getElementById('agree').checked")).toBool()) {
        ASSERT_TRUE(page.clickAndWait(u("#agree")));
    }
    ASSERT_TRUE(page.clickAndWait(u("#btnRegister")));
}

// One result as the converters leave it: the server's cause as record text.
QVector<OptResultItem> oneFailure()
{
    OptResultItem item;
    item.name = u("张三");
    item.message = QString::fromStdString(toRecordText(std::string(kWords)));
    return {item};
}

} // namespace

TEST(MessageTexts, EachKindOfCallerShowsItsTextAsWritten)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    const QString words = u(kWords);
    // A catalogue name as a recruiter typed it (a name holds no "<" or ">").
    const QString typed = u("研发 &lt;一组&gt; & 'A'");

    // The platform refuses a registration in its own words.
    SoapTestPeer peer;
    std::string refusal =
        "<ns1:registerUserResponse xmlns:ns1=\"http://impl.account.business.service.qk.example.com/\">"
        "<return><errorMessage>账号 &lt;b&gt;粗&lt;/b&gt; &amp; \"A\" 'b' &amp;amp; &amp;lt;"
        "</errorMessage><errorNumber>2</errorNumber></return></ns1:registerUserResponse>";
    peer.setReply(SoapTestPeer::envelope(refusal));

    struct Case
    {
        const char* what;
        std::function<void()> run;
        QString shown;
    };
    const Case cases[] = {
        {"our own text",
         [] {
             PageView page(u("register"), QSize(520, 480));
             ASSERT_TRUE(page.waitLoaded());
             submitRegistration(page, u("abc12345"), u("abc12346"));
         },
         u("两次密码输入不一致!")},
        {"a typed name",
         [&] {
             PageView pool(u("talentStock"));
             ASSERT_TRUE(pool.waitLoaded());
             ASSERT_TRUE(pool.waitIdle());
             auto* object = pool.object<Obj_TalentStock_AllRsm>();
             ASSERT_NE(nullptr, object);
             // The name given to one catalogue is refused for its sibling.
             ASSERT_EQ(typed, object->editdirname(u(kBackend), typed));
             ASSERT_TRUE(pool.waitIdle());
             EXPECT_EQ(u("测试"), object->editdirname(u(kTesting), typed));
         },
         u("同一目录下已有名为“%1”的目录,请换一个名称!").arg(typed)},
        {"a server's refusal",
         [&] {
             client.center()->config().setValue(u("AccountInfo"), QString::fromStdString(peer.url()));
             PageView page(u("register"), QSize(520, 480));
             ASSERT_TRUE(page.waitLoaded());
             submitRegistration(page, u("abc12345"), u("abc12345"));
         },
         u("账号 ") + words},
        {"a result of a position's list", [] { showOutcomes(oneFailure()); }, words},
        {"a result of a resume's save",
         [] {
             HtmlWidgetModelEx dialog(u("netOptRst"), nullptr);
             EXPECT_FALSE(ResumeActions::reportSaveResult(1, QString(), nullptr, dialog, oneFailure(), false, false));
         },
         words},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MsgBox::clearShownBoxes();
        QString labelText;
        Qt::TextFormat format = Qt::RichText;
        MsgBox::queueAction([&](MsgBox* box) {
            labelText = box->textLabel()->text();
            format = box->textLabel()->textFormat();
            box->buttons().first()->click();
        });
        c.run();
        ASSERT_EQ(1, MsgBox::shownBoxes().size());
        EXPECT_EQ(c.shown, MsgBox::shownBoxes().first().text);
        EXPECT_EQ(c.shown, labelText);
        EXPECT_EQ(Qt::PlainText, format);
        MsgBox::Seam::clearQueue();
    }
}
