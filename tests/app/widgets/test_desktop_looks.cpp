// The client's windows on the desktop they run on: Qt's own texts in
// Chinese, file choosers that start where the user works and give back every
// file chosen, opaque windows where nothing composes translucent ones,
// readable texts.
#include "app/widgets/DesktopLooks.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/IconButton.h"
#include "app/widgets/StatusWidget.h"
#include "app/widgets/WidgetResources.h"
#include "tests/support/WaitUntil.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(DesktopLooks, QtsOwnButtonsAndMenusSpeakChinese)
{
    QTranslator* translator = installQtTranslations();
    ASSERT_NE(nullptr, translator) << "Qt's translations (qttranslations5-l10n) are not installed";
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(u("取消"), buttons.button(QDialogButtonBox::Cancel)->text());
    QLineEdit field;
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith(u("复制")); }))
        << texts.join(u(",")).toStdString();
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

TEST(DesktopLooks, FileChoosersStartAtHomeThenWhereTheLastChoiceWas)
{
    FileChooser::clearSeam();
    QTemporaryDir work;
    // No folder of the user's: the home folder.
    FileChooser::queueAnswer({});
    FileChooser::openFileName(u("选择文件"), u("/"), QString());
    FileChooser::queueAnswer({work.filePath(u("简历.doc"))});
    FileChooser::saveFileName(u("导出"), u("."), QString());
    // Then where the last choice was; a folder named by the caller stays.
    FileChooser::queueAnswer({});
    FileChooser::openFileNames(u("选择文件"), u("/"), QString());
    FileChooser::queueAnswer({});
    FileChooser::existingDirectory(u("请选择文件夹"), u("/srv/import"));
    EXPECT_EQ(FileChooser::shownFolders(),
              (QStringList{QDir::homePath(), QDir::homePath(), work.path(), u("/srv/import")}));
    FileChooser::clearSeam();
}

// The desktop's own multi-file chooser with the import's filter: names
// typed into its name box come back whether the filter shows them or not,
// so that the import can say what it does not take.
TEST(DesktopLooks, EveryNameTypedIntoTheChooserComesBackAlsoWhereTheFilterHidesIt)
{
    FileChooser::clearSeam();
    QTemporaryDir work;
    for (const char* name : {"a.doc", "b.htm", "cv.pdf"}) {
        QFile f(work.filePath(u(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case
    {
        QStringList clicked; // picked in the dialog's list, in turn
        const char* typed;   // then typed at the end of the name box
        QStringList chosen;
    };
    const Case cases[] = {
        {{u("a.doc"), u("b.htm")},
         " \"cv.pdf\"",
         {work.filePath(u("a.doc")), work.filePath(u("b.htm")), work.filePath(u("cv.pdf"))}},
        {{}, "cv.pdf", {work.filePath(u("cv.pdf"))}},
        {{u("b.htm")}, "", {work.filePath(u("b.htm"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // As a person does it, once the dialog lists the folder (the files
        // its filter shows), then Enter.
        QTimer hand;
        hand.setInterval(50);
        QObject::connect(&hand, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // The list the dialog shows (its detail view, unless set to a list).
            QAbstractItemView* view = nullptr;
            for (const char* name : {"treeView", "listView"}) {
                auto* v = dialog ? dialog->findChild<QAbstractItemView*>(u(name)) : nullptr;
                if (v && v->isVisible())
                    view = v;
            }
            auto* edit = dialog ? dialog->findChild<QLineEdit*>(u("fileNameEdit")) : nullptr;
            if (!view || !edit || view->model()->rowCount(view->rootIndex()) < 2)
                return;
            hand.stop();
            QApplication::setActiveWindow(dialog);
            view->setFocus(); // as a click gives it
            for (int i = 0; i < c.clicked.size(); ++i) {
                const QModelIndexList found = view->model()->match(view->model()->index(0, 0, view->rootIndex()),
                                                                   Qt::DisplayRole, c.clicked[i], 1, Qt::MatchExactly);
                ASSERT_EQ(1, found.size());
                QTest::mouseClick(view->viewport(), Qt::LeftButton, i ? Qt::ControlModifier : Qt::NoModifier,
                                  view->visualRect(found.first()).center());
            }
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClicks(edit, u(c.typed));
            QTest::keyClick(edit, Qt::Key_Return);
            if (dialog->isVisible()) // refused: no hang
                dialog->reject();
        });
        hand.start();
        QStringList chosen = FileChooser::openFileNames(u("选择文件"), work.path(),
                                                        u("简历 (*.doc *.docx *.htm *.html *.mht)"));
        chosen.sort();
        EXPECT_EQ(chosen, c.chosen) << chosen.join(u(", ")).toStdString();
    }
    FileChooser::clearSeam();
}

TEST(DesktopLooks, WithoutACompositorWindowsAreOpaque)
{
    for (const int composites : {0, 1}) {
        setDesktopCompositesForTest(composites);
        MsgBox box(u("提示"), u("内容"), MsgIconNormal, MsgBtnOk, nullptr);
        EXPECT_EQ(composites == 1, box.testAttribute(Qt::WA_TranslucentBackground)) << composites;
        EXPECT_EQ(composites == 0, box.autoFillBackground()) << composites;
    }
    setDesktopCompositesForTest(-1);
    // Offscreen nothing is drawn wrong: translucency stays.
    EXPECT_TRUE(desktopComposites());
}

TEST(DesktopLooks, StatusTextsAreReadableOnTheWindowsFoot)
{
    EXPECT_NEAR(21.0, contrastRatio(Qt::black, Qt::white), 0.01);
    EXPECT_NEAR(1.0, contrastRatio(QColor(80, 90, 100), QColor(80, 90, 100)), 0.01);
    initWidgetResources();
    // The foot of the main window's background, stretched over the window
    // (650 high): its last 22 pixel rows lie behind the status bar.
    const QImage bg =
        QImage(u(":/img/skin/main_bk_blue.png")).scaled(935, 650, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ASSERT_FALSE(bg.isNull());
    StatusWidget bar;
    const QList<QLabel*> labels = bar.findChildren<QLabel*>();
    int texts = 0;
    for (QLabel* label : labels) {
        if (label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
            continue;
        ++texts;
        const QColor ink = label->palette().color(QPalette::WindowText);
        double worst = 21;
        for (int y = 650 - 22; y < 650; ++y)
            for (int x = 0; x < 935; x += 31)
                worst = std::min(worst, contrastRatio(ink, bg.pixelColor(x, y)));
        EXPECT_GE(worst, 4.5) << label->text().toStdString();
    }
    EXPECT_GE(texts, 2);
}

// Every connection state's text shows whole, clear of the window's edge.
TEST(DesktopLooks, TheConnectionStateShowsWholeInTheStatusBar)
{
    initWidgetResources();
    StatusWidget bar;
    bar.resize(935, 20);
    bar.show();
    for (uint state : {0u, 1u, 2u, 3u}) {
        bar.NetStatusChange(state);
        QApplication::processEvents();
        QLabel* label = bar.netState()->textLabel();
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_LE(label->sizeHint().width(), label->width());
        const QRect onBar(label->mapTo(&bar, QPoint(0, 0)), label->size());
        EXPECT_LT(onBar.right(), bar.width() - 2);
    }
}

// Notices stand in the desktop's lower right corner, stacked, none over
// another: one that goes leaves its room to the others, and none stays
// over a menu or a modal dialog being answered; they come back once it
// has gone; where the desktop has no room, they wait out of sight. At
// 1024x768.
TEST(DesktopLooks, NoticesSettleInTheCornerAndKeepOffWhatIsBeingAnswered)
{
    const QRect screen(0, 0, 1024, 768);
    setWorkAreaForTest(screen);
    std::vector<std::unique_ptr<QWidget>> shown;
    const auto notice = [&](const QSize& size) {
        auto w = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        w->resize(size);
        const QPoint at = noticePlace(w.get(), size);
        w->move(at);
        setNoticeRest(w.get(), QRect(at, size));
        w->show();
        shown.push_back(std::move(w));
        return shown.back().get();
    };
    QWidget* first = notice({321, 150});
    QWidget* sync = notice({436, 176});
    QWidget* chat = notice({304, 200});
    const QVector<QWidget*> notices{first, sync, chat};
    const auto apart = [&] {
        for (QWidget* n : notices)
            for (QWidget* o : notices)
                if (n != o && n->isVisible() && o->isVisible() && n->frameGeometry().intersects(o->frameGeometry()))
                    return false;
        return true;
    };
    const auto inCorner = [&](QWidget* n) { return n->frameGeometry().bottomRight() == screen.bottomRight(); };
    const auto stacked = [&](QWidget* lower, QWidget* upper) {
        return upper->frameGeometry().bottom() == lower->frameGeometry().top() - 1
               && upper->frameGeometry().right() == screen.right();
    };
    EXPECT_TRUE(inCorner(first));
    EXPECT_TRUE(stacked(first, sync));
    EXPECT_TRUE(stacked(sync, chat));
    EXPECT_TRUE(apart());

    first->hide();
    EXPECT_TRUE(waitUntil([&] { return inCorner(sync) && stacked(sync, chat); }))
        << sync->frameGeometry().y() << " " << chat->frameGeometry().y();

    const auto keepOff = [&](QWidget* answered) {
        SCOPED_TRACE(answered->metaObject()->className());
        EXPECT_TRUE(waitUntil([&] {
            return !sync->frameGeometry().intersects(answered->frameGeometry())
                   && !chat->frameGeometry().intersects(answered->frameGeometry());
        })) << sync->frameGeometry().y()
            << " " << chat->frameGeometry().y();
        EXPECT_TRUE(screen.contains(sync->frameGeometry()) && screen.contains(chat->frameGeometry()));
        EXPECT_TRUE(apart());
        answered->hide();
        EXPECT_TRUE(waitUntil([&] { return inCorner(sync) && stacked(sync, chat); }));
    };
    // A question over the corner, as a message box stands at that size.
    QDialog question;
    question.setWindowModality(Qt::ApplicationModal);
    question.setGeometry(QRect(560, 420, 400, 200));
    question.show();
    keepOff(&question);
    // A menu opened under the notices.
    QMenu menu;
    for (const char* item : {"进入复试", "录用入职", "淘汰", "撤销上一步", "面试通知", "转发简历"})
        menu.addAction(u(item));
    menu.popup(QPoint(760, 560));
    ASSERT_TRUE(waitUntil([&] { return menu.isVisible(); }));
    keepOff(&menu);
    // A question over nearly the whole desktop: no room anywhere, so they
    // wait out of sight rather than stand over it or over one another, one
    // that comes meanwhile waits too, and once it is answered they come in
    // the order they came.
    QDialog wide;
    wide.setWindowModality(Qt::ApplicationModal);
    wide.setGeometry(QRect(0, 0, 1024, 700));
    wide.show();
    EXPECT_TRUE(waitUntil([&] { return isNoticeWaiting(sync) && isNoticeWaiting(chat); }))
        << sync->frameGeometry().y() << " " << chat->frameGeometry().y();
    EXPECT_TRUE(sync->isVisible() && chat->isVisible());
    for (QWidget* n : notices)
        EXPECT_FALSE(n->isVisible() && !isNoticeWaiting(n) && n->frameGeometry().intersects(wide.frameGeometry()));
    QWidget* late = notice({321, 150});
    EXPECT_TRUE(isNoticeWaiting(late));
    EXPECT_TRUE(late->isVisible());
    wide.hide();
    EXPECT_TRUE(waitUntil([&] {
        return !isNoticeWaiting(sync) && !isNoticeWaiting(chat) && !isNoticeWaiting(late) && inCorner(sync)
               && stacked(sync, chat) && stacked(chat, late);
    })) << sync->frameGeometry().y()
        << " " << chat->frameGeometry().y() << " " << late->frameGeometry().y();
    setWorkAreaForTest(QRect());
}

} // namespace
