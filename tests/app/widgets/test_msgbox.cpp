/*
 * Shows message boxes through MsgBox's shortcuts and constructor and checks their look, their
 * answers and the record they leave. A shortcut returns when its box has been answered, so a test
 * first queues an action, or a ready answer, and then makes the call; the action gets the live
 * box, inspects it and ends it with a click, a key or close(). Afterwards the returned number and
 * MsgBox::shownBoxes() tell what happened. Queue and record are static state shared by the tests,
 * so the fixture resets them before a test and checks after it that nothing queued is left. Tests
 * of size, order and dragging build boxes directly and need no queue.
 */
#include "app/widgets/MsgBox.h"
#include "app/widgets/NormalButton.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QTextLayout>
#include <QTextOption>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Shortcut = std::function<int()>;

// Clicks the button of a shown box: index into its button row, or -1 for the
// close button of the title band.
MsgBox::Seam::Action clickButton(int index)
{
    // The index is captured by value, as the action runs later, after clickButton has returned. A
    // failed ASSERT leaves just this lambda, without a click.
    return [index](MsgBox* box) {
        ASSERT_TRUE(box->isVisible());
        QPushButton* b = index < 0 ? static_cast<QPushButton*>(box->closeButton()) : box->buttons().at(index);
        QTest::mouseClick(b, Qt::LeftButton);
    };
}

MsgBox::Seam::Action pressKey(Qt::Key key)
{
    // The key goes to the box itself, whichever child has the focus.
    return [key](MsgBox* box) { QTest::keyClick(box, key); };
}

// Keeps one test's queued actions and recorded boxes from reaching the next one.
class MsgBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MsgBox::clearShownBoxes();
        MsgBox::Seam::clearQueue();
    }
    // An entry still pending means that a box the test prepared for was not shown; the next SetUp
    // would drop it silently.
    void TearDown() override { EXPECT_EQ(MsgBox::Seam::pending(), 0); }
};

// One shortcut with what its box must show; run makes the call and gives back the box's answer.
struct ShortcutCase
{
    const char* name;
    Shortcut run;
    QString title;
    int icon;
    QStringList buttons;
};

TEST_F(MsgBoxTest, ShortcutsShowTheirTitleIconAndButtons)
{
    const QString t = QStringLiteral("内容");
    // The lambdas hold t by reference, so the list must not outlive this test body.
    const QList<ShortcutCase> cases = {
        {"showTip", [&] { return MsgBox::showTip(t); }, "温馨提示", MsgIconWarning, {"确定"}},
        {"showSuccess", [&] { return MsgBox::showSuccess(t); }, "提示", MsgIconSuccess, {"确定"}},
        {"showWarning", [&] { return MsgBox::showWarning(t); }, "警告", MsgIconWarning, {"确定"}},
        {"showError", [&] { return MsgBox::showError(t); }, "错误", MsgIconError, {"确定"}},
        {"askYesNo", [&] { return MsgBox::askYesNo(t); }, "疑问", MsgIconQuestion, {"是", "否"}},
        {"askExit", [&] { return MsgBox::askExit(t); }, "提示", MsgIconExit, {"确定", "取消"}},
    };
    for (const ShortcutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the record below holds the one box of this case.
        MsgBox::clearShownBoxes();
        // Queued before run(), which does not return until the box is answered. The click on the
        // first button is what ends it.
        MsgBox::queueAction([&](MsgBox* box) {
            EXPECT_EQ(box->titleLabel()->text(), c.title);
            EXPECT_EQ(box->textLabel()->text(), t);
            EXPECT_FALSE(box->iconLabel()->pixmap(Qt::ReturnByValue).isNull());
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        });
        const int r = c.run();
        ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
        // The box is gone by now; its record must agree with what was seen on the live box and
        // with the answer returned.
        const MsgBoxRecord rec = MsgBox::shownBoxes().first();
        EXPECT_EQ(rec.title, c.title);
        EXPECT_EQ(rec.text, t);
        EXPECT_EQ(rec.icon, c.icon);
        EXPECT_EQ(rec.buttonTexts, c.buttons);
        EXPECT_EQ(rec.result, r);
        // The first button decides the answer: askYesNo starts with 是 and gives MsgBtnYes, the
        // other five start with 确定 and give MsgBtnOk.
        EXPECT_EQ(r, c.buttons.first() == "是" ? MsgBtnYes : MsgBtnOk);
    }
}

TEST_F(MsgBoxTest, AnswersOfTheQuestions)
{
    struct Case
    {
        const char* name;
        Shortcut run;
        MsgBox::Seam::Action act;
        // Written as plain numbers to pin the values callers get. Standard boxes return the bit of
        // the button (1 yes, 2 no, 4 ok, 8 cancel), choice boxes the index of the choice. Leaving
        // by the title band, Escape or close() gives 0, which for a choice box is also the index
        // of its first choice.
        int expected;
    };
    const QStringList choices{QStringLiteral("查看候选人"), QStringLiteral("关闭")};
    const QString q = QStringLiteral("您确定退出吗?");
    const QList<Case> cases = {
        {"yes", [&] { return MsgBox::askYesNo(q); }, clickButton(0), 1},
        {"no", [&] { return MsgBox::askYesNo(q); }, clickButton(1), 2},
        {"yesno close", [&] { return MsgBox::askYesNo(q); }, clickButton(-1), 0},
        {"yesno escape", [&] { return MsgBox::askYesNo(q); }, pressKey(Qt::Key_Escape), 0},
        {"exit ok", [&] { return MsgBox::askExit(q); }, clickButton(0), 4},
        {"exit cancel", [&] { return MsgBox::askExit(q); }, clickButton(1), 8},
        {"choice first", [&] { return MsgBox::askChoice(q, choices); }, clickButton(0), 0},
        {"choice second", [&] { return MsgBox::askChoice(q, choices); }, clickButton(1), 1},
        {"choice close", [&] { return MsgBox::askChoice(q, choices); }, clickButton(-1), 0},
        {"tip escape", [&] { return MsgBox::showTip(q); }, pressKey(Qt::Key_Escape), 0},
        {"window closed", [&] { return MsgBox::showError(q); }, [](MsgBox* b) { b->close(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One action for one box: the call on the next line uses it up, so the cases cannot get
        // out of step.
        MsgBox::queueAction(c.act);
        EXPECT_EQ(c.run(), c.expected);
    }
}

TEST_F(MsgBoxTest, QueuedAnswerSkipsTheWindowAndIsRecorded)
{
    // Answers are handed out in the order queued: MsgBtnNo goes to askYesNo, 1 to askChoice. No
    // click is made here, yet both boxes must be in the record.
    MsgBox::queueAnswer(MsgBtnNo);
    MsgBox::queueAnswer(1);
    EXPECT_EQ(MsgBox::askYesNo(QStringLiteral("删除?")), MsgBtnNo);
    EXPECT_EQ(MsgBox::askChoice(QStringLiteral("设置成功"), {QStringLiteral("查看候选人"), QStringLiteral("关闭")}), 1);
    ASSERT_EQ(MsgBox::shownBoxes().size(), 2);
    EXPECT_EQ(MsgBox::shownBoxes().at(0).text, QStringLiteral("删除?"));
    EXPECT_EQ(MsgBox::shownBoxes().at(1).buttonTexts,
              (QStringList{QStringLiteral("查看候选人"), QStringLiteral("关闭")}));

    // Unlike a queued answer it is not used up: one setting answers both calls below. It has to be
    // cleared before later tests queue actions that need a live box.
    MsgBox::Seam::setAutoAnswer(MsgBtnOk);
    EXPECT_EQ(MsgBox::showTip(QStringLiteral("a")), MsgBtnOk);
    EXPECT_EQ(MsgBox::askExit(QStringLiteral("b")), MsgBtnOk);
    MsgBox::Seam::clearAutoAnswer();
}

// A choice that is a question shows the question's icon; one that reports
// a success keeps the success tick.
TEST_F(MsgBoxTest, AChoiceThatAsksShowsTheQuestionIcon)
{
    const QStringList choices{QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")};
    const QImage question = QPixmap(QStringLiteral(":/img/msgBoxIcon_question.png")).toImage();
    const QImage success = QPixmap(QStringLiteral(":/img/msgBoxIcon_succ.png")).toImage();
    ASSERT_FALSE(question.isNull());
    // Were the two pictures equal, the comparison below would pass with the wrong icon.
    ASSERT_NE(question, success);
    const struct
    {
        int icon;
        // Refers to the images loaded above, which outlive the table.
        const QImage& picture;
    } cases[] = {{MsgIconQuestion, question}, {-1, success}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        QImage shown;
        // With -1 askChoice shows the success picture, while the record keeps the -1 it was given.
        MsgBox::clearShownBoxes();
        MsgBox::queueAction([&](MsgBox* box) {
            shown = box->iconLabel()->pixmap(Qt::ReturnByValue).toImage();
            // The third button, so that the expected answer 2 differs from the 0 of a closed box.
            QTest::mouseClick(box->buttons().at(2), Qt::LeftButton);
        });
        EXPECT_EQ(2, MsgBox::askChoice(QStringLiteral("简历已修改,是否保存?"), choices, c.icon));
        // QImage's comparison also looks at the pixel format, so both sides are brought to the
        // same one first.
        EXPECT_EQ(c.picture.convertToFormat(QImage::Format_ARGB32), shown.convertToFormat(QImage::Format_ARGB32));
        ASSERT_EQ(1, MsgBox::shownBoxes().size());
        EXPECT_EQ(c.icon, MsgBox::shownBoxes().first().icon);
    }
}

TEST_F(MsgBoxTest, AllFourButtonsInOrderLeftToRight)
{
    // 15 = 1 + 2 + 4 + 8, the bits of yes, no, ok and cancel together.
    MsgBox box(QStringLiteral("t"), QStringLiteral("m"), MsgIconNormal, 15);
    box.show();
    // The x positions compared below are settled once the layout has run.
    QApplication::processEvents();
    const auto buttons = box.buttons();
    ASSERT_EQ(buttons.size(), 4);
    const QStringList want{"是", "否", "确定", "取消"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->text(), want[i]);
        if (i > 0) {
            EXPECT_LT(buttons[i - 1]->x(), buttons[i]->x());
        }
    }
    // Without any button bit the box gets an empty button row; the title band's close button is
    // not part of buttons().
    MsgBox none(QStringLiteral("t"), QStringLiteral("m"), MsgIconNormal, 0);
    EXPECT_TRUE(none.buttons().isEmpty());
}

TEST_F(MsgBoxTest, UnknownIconShowsNoPictureButKeepsTheMessage)
{
    // Passed to the constructor, -1 means no picture, other than in askChoice, where it gives the
    // success tick.
    for (int icon : {6, -1}) {
        MsgBox box(QStringLiteral("t"), QStringLiteral("消息"), icon, MsgBtnOk);
        box.show();
        QApplication::processEvents();
        const QPixmap pm = box.iconLabel()->pixmap(Qt::ReturnByValue);
        EXPECT_TRUE(pm.isNull());
        EXPECT_TRUE(box.textLabel()->isVisible());
        EXPECT_EQ(box.textLabel()->text(), QStringLiteral("消息"));
    }
    MsgBox ok(QStringLiteral("t"), QStringLiteral("m"), MsgIconSuccess, MsgBtnOk);
    EXPECT_EQ(ok.iconLabel()->size(), QSize(48, 48));
}

// A message that carries outside words (a colleague's name, a site's
// answer) is shown as plain text: its markup and entities show as written,
// while the default still lets the label pick its format.
TEST_F(MsgBoxTest, APlainMessageShowsItsMarkupAsWritten)
{
    // Measures how wide the label wants to be for a text in a given format. text() returns the
    // source string in either format, so only the width tells whether markup was interpreted.
    const auto width = [](const QString& text, Qt::TextFormat format) {
        MsgBox box(QStringLiteral("t"), text, MsgIconWarning, MsgBtnOk, nullptr, format);
        EXPECT_EQ(box.textLabel()->text(), text);
        return box.textLabel()->sizeHint().width();
    };
    const struct
    {
        // The text with its markup, and roughly what remains of it once the markup is interpreted.
        QString written, alone;
    } cases[] = {
        {QStringLiteral("<b>粗</b>"), QStringLiteral("粗")},
        {QStringLiteral("&lt;&lt;&lt;"), QStringLiteral("<<<")},
        {QStringLiteral("<i>x</i><br/>y"), QStringLiteral("xy")},
    };
    for (const auto& c : cases) {
        // Integer form of "more than 1.5 times as wide". Shown as written, &lt;&lt;&lt; has 12
        // characters against the 3 of <<<, far above the limit; interpreted, it is about as wide
        // as <<< and stays below it. In the third case the line break puts x over y, so the
        // interpreted text is no wider than xy.
        EXPECT_GT(2 * width(c.written, Qt::PlainText), 3 * width(c.alone, Qt::PlainText)) << c.written.toStdString();
        EXPECT_LT(2 * width(c.written, Qt::AutoText), 3 * width(c.alone, Qt::AutoText)) << c.written.toStdString();
    }

    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(MsgBtnYes);
    EXPECT_EQ(MsgBox::askYesNo(QStringLiteral("<b>粗</b>"), Qt::PlainText), MsgBtnYes);
    ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
    EXPECT_TRUE(MsgBox::shownBoxes().at(0).plain);
}

// Every way of showing a box shows its message as plain text unless told
// otherwise: a name or a site's answer never formats a box.
TEST_F(MsgBoxTest, EveryBoxShowsItsMessageAsPlainText)
{
    // Holds a tag, a bare ampersand and entities, so that a label guessing the format would take
    // it for rich text.
    const QString text = QStringLiteral("<b>粗</b> & &amp; &lt;i&gt;");
    const QList<QPair<const char*, Shortcut>> boxes = {
        {"showTip", [&] { return MsgBox::showTip(text); }},
        {"showSuccess", [&] { return MsgBox::showSuccess(text); }},
        {"showWarning", [&] { return MsgBox::showWarning(text); }},
        {"showError", [&] { return MsgBox::showError(text); }},
        {"askYesNo", [&] { return MsgBox::askYesNo(text); }},
        {"askExit", [&] { return MsgBox::askExit(text); }},
        {"askChoice",
         [&] {
             return MsgBox::askChoice(text, {QStringLiteral("查看"), QStringLiteral("关闭")});
         }},
        {"constructor",
         [&] {
             // No shortcut in between: this covers the constructor's own default format, and
             // exec() takes the queued action as well.
             MsgBox box(QStringLiteral("t"), text, MsgIconNormal, MsgBtnOk);
             return box.exec();
         }},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.first);
        MsgBox::clearShownBoxes();
        // Starts at a value that fails the check below, so an action that did not run cannot pass
        // for plain text.
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        MsgBox::queueAction([&](MsgBox* box) {
            format = box->textLabel()->textFormat();
            shown = box->textLabel()->text();
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        });
        b.second();
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(shown, text);
        ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
        EXPECT_TRUE(MsgBox::shownBoxes().first().plain);
    }
}

TEST_F(MsgBoxTest, LongMessageWrapsInStandardBoxButNotInChoiceBox)
{
    // 8 times 12 characters make 96, far more than fit on one line of 250 pixels.
    const QString longText = QString(QStringLiteral("这是一条很长的提示消息，")).repeated(8);
    MsgBox standard(QStringLiteral("t"), longText, MsgIconWarning, MsgBtnOk);
    // The list of button texts selects the constructor of the choice box, which keeps the message
    // on one line and grows with it.
    MsgBox choice(QStringLiteral("t"), longText, QStringList{QStringLiteral("关闭")});
    // Line height in the label's own font, so the limits of two lines hold for whatever font is
    // installed.
    const int oneLine = standard.textLabel()->fontMetrics().height();

    EXPECT_LE(standard.textLabel()->width(), 250);
    EXPECT_GT(standard.textLabel()->height(), 2 * oneLine);
    // Room the box keeps around its message: at least 180 pixels in height and 260 in width. The
    // label sizes are read without show(), so the constructor must have fixed them.
    EXPECT_GE(standard.height(), standard.textLabel()->height() + 180);
    EXPECT_GE(standard.width(), standard.textLabel()->width() + 260);

    EXPECT_GT(choice.textLabel()->width(), 250);
    EXPECT_LT(choice.textLabel()->height(), 2 * oneLine);
    EXPECT_GE(choice.width(), choice.textLabel()->width() + 260);
    EXPECT_GT(choice.width(), standard.width());
}

// A name wider than the wrapping width (the kept copy of a damaged local
// database) is shown whole: the box widens to it instead of cutting it.
TEST_F(MsgBoxTest, AWordWiderThanTheWrapIsShownWhole)
{
    const QString name = QStringLiteral("qk_db_local.db.damaged-20261219-170102");
    MsgBox box(
        QStringLiteral("t"),
        QStringLiteral("本地数据库已损坏，已另存为%1，并新建了本地数据库。在线登录后将从平台重建本地数据。").arg(name),
        MsgIconWarning, MsgBtnOk);
    // Measured in the label's font, so the check does not hang on a fixed pixel width.
    EXPECT_GE(box.textLabel()->width(), box.textLabel()->fontMetrics().horizontalAdvance(name));
    EXPECT_GE(box.width(), box.textLabel()->width() + 260);
}

// The lines of a wrapping box's message as its label lays them out.
static QList<QStringList> laidOutLines(const QLabel* label)
{
    QList<QStringList> paragraphs;
    // QTextLayout does not break at a newline character, so the message is split into paragraphs
    // first.
    for (const QString& paragraph : label->text().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A line takes in its text when its width is set; without this the next createLine()
            // would not know where to start.
            line.setLineWidth(label->contentsRect().width());
            // Trimmed, so that a space at the wrap does not count as a character of the line.
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        paragraphs.append(lines);
    }
    return paragraphs;
}

// The points question wrapped its last words 「个。」 onto a line of their
// own: a wrapped sentence never ends in a line of one or two characters,
// at the desktop's font sizes.
TEST_F(MsgBoxTest, AWrappedSentenceKeepsItsLastWordsWithTheLineBefore)
{
    const QFont appFont = QApplication::font();
    for (qreal points : {9.0, 10.5, 12.0}) {
        QFont font = appFont;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        // One to five digits shift the place where the sentence wraps, so that different breaks
        // are tried at each font size.
        for (int credits : {5, 48, 500, 509, 1200, 98765}) {
            const QString text = QStringLiteral(
                                     "保存到人才库将扣除 1 个资源点(每份未获取联系方式的简历 1 个),当前资源点 "
                                     "%1 个。\n确定继续吗?")
                                     .arg(credits);
            // Built after setFont, so that its label is measured in the size under test.
            MsgBox box(QStringLiteral("疑问"), text, MsgIconQuestion, MsgBtnYes | MsgBtnNo);
            const QList<QStringList> paragraphs = laidOutLines(box.textLabel());
            const std::string shown = paragraphs.first().join(QLatin1Char('|')).toStdString();
            ASSERT_EQ(paragraphs.size(), 2) << points << "pt " << credits;
            // A sentence that fits on one line would say nothing about its last line.
            EXPECT_GT(paragraphs.first().size(), 1) << points << "pt " << shown;
            // 个。 alone has two characters and fails; three or more pass.
            EXPECT_GT(paragraphs.first().last().size(), 2) << points << "pt " << shown;
            // Above the 250 pixels of an ordinary message: the box may widen to avoid the short
            // last line, but no further than 600.
            EXPECT_LE(box.textLabel()->width(), 600);
            EXPECT_GE(box.width(), box.textLabel()->width() + 260);
            EXPECT_EQ(box.textLabel()->text(), text);
        }
    }
    // The application font is shared by the whole process and would change the sizes later tests
    // measure.
    QApplication::setFont(appFont);
}

TEST_F(MsgBoxTest, NoticesStayOnTopChoiceBoxDoesNot)
{
    MsgBox notice(QStringLiteral("t"), QStringLiteral("m"), MsgIconWarning, MsgBtnOk);
    MsgBox choice(QStringLiteral("t"), QStringLiteral("m"), QStringList{QStringLiteral("a")});
    for (MsgBox* b : {&notice, &choice}) {
        EXPECT_TRUE(b->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(b->isWindow());
        // Holds where the desktop counts as compositing; after setDesktopCompositesForTest(0) a
        // box is opaque instead.
        EXPECT_TRUE(b->testAttribute(Qt::WA_TranslucentBackground));
    }
    EXPECT_TRUE(notice.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(choice.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(choice.parentWidget(), nullptr);
}

TEST_F(MsgBoxTest, EnterOnFreshBoxClosesItTabMovesToButtons)
{
    MsgBox::queueAction([](MsgBox* box) {
        box->activateWindow();
        // Focus and Tab work as for a user only in the active window, so the keys wait for it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(box));
        EXPECT_EQ(box->focusWidget(), box->closeButton());
        // A fresh box has the focus on its close button, so Enter leaves the question with 0 and
        // does not confirm it with 确定.
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(MsgBox::askExit(QStringLiteral("q")), 0);

    MsgBox::queueAction([](MsgBox* box) {
        box->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(box));
        // Keys go to the widget that has the focus at that moment: Tab to the close button, then
        // Return to the first button, which now answers with MsgBtnOk.
        QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(box->focusWidget(), box->buttons().at(0));
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(MsgBox::askExit(QStringLiteral("q")), MsgBtnOk);
}

TEST_F(MsgBoxTest, DraggedFromOutsideItsButtons)
{
    MsgBox box(QStringLiteral("t"), QStringLiteral("m"), MsgIconWarning, MsgBtnOk);
    box.move(100, 100);
    box.show();
    QApplication::processEvents();
    // Read back after showing, so the check does not rely on the box standing exactly at 100,100.
    const QPoint start = box.pos();
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(40, 60));
    // A move while the left button is held: no button changes, but LeftButton is in the pressed
    // set. From 40,60 to 70,80 the pointer goes 30 right and 20 down, and the box must follow by
    // the same amount.
    QMouseEvent move(QEvent::MouseMove, QPoint(70, 80), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(70, 80));
    EXPECT_EQ(box.pos(), start + QPoint(30, 20));
}

} // namespace
