// The print job against a private CUPS scheduler with CUPS-PDF queues: the
// printer chosen in the real print dialog prints the file (a PDF appears) and
// becomes the user's default printer.
#include "CupsServer.h"
#include "PrintServiceClient.h"
#include "StandinLogin.h"
#include "StandinProcess.h"
#include "app/widgets/MsgBox.h"
#include "docconv/OfficeConvert.h"
#include "soap/common/Binding.h"
#include "soap/common/Envelope.h"
#include "tool/CupsPrinting.h"
#include "tool/Tool.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <cups/cups.h>
#include <gtest/gtest.h>

using tool::PrintSetupDialog;

namespace {

const QString kChosen = QStringLiteral("QkPdfA");
const QString kOther = QStringLiteral("QkPdfB");

class PrintJob : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!CupsServer::canRun())
            return;
        s_server = new CupsServer;
        s_pdfFolderExisted = QFileInfo::exists(CupsServer::pdfFolder());
        QString error;
        s_ready = s_server->start(&error) && s_server->addPdfQueue(kChosen, &error)
                  && s_server->addPdfQueue(kOther, &error);
        if (!s_ready)
            s_error = error;
    }

    static void TearDownTestSuite()
    {
        delete s_server; // stops the scheduler
        s_server = nullptr;
        // CUPS-PDF makes its output folder on the first job; an empty one
        // that the tests brought about goes again.
        if (!s_pdfFolderExisted)
            QDir().rmdir(CupsServer::pdfFolder());
    }

    void SetUp() override
    {
        if (!CupsServer::canRun())
            GTEST_SKIP() << "CUPS-PDF needs a scheduler running as root";
        ASSERT_TRUE(s_ready) << s_error.toStdString();
        MsgBox::clearShownBoxes();
        MsgBox::Seam::setAutoAnswer(MsgBtnOk);
        PrintSetupDialog::Seam::clearQueue();
        ASSERT_TRUE(cupsprint::setDefaultPrinter(kOther));
        ASSERT_EQ(cupsprint::defaultPrinter(), kOther);
    }

    void TearDown() override
    {
        MsgBox::Seam::clearAutoAnswer();
        for (const QString& f : m_outputs)
            QFile::remove(f);
    }

    // A text file whose name carries a token that the PDF's name keeps.
    QString textFile()
    {
        m_token = "qkprint" + QUuid::createUuid().toString(QUuid::Id128).left(12);
        const QString path = m_dir.filePath(m_token + ".txt");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Interview on Monday, 10:00\n");
        return path;
    }

    // The PDFs that CUPS-PDF wrote for the token's job.
    QStringList outputs()
    {
        const QDir folder(CupsServer::pdfFolder());
        QStringList found;
        for (const QString& name : folder.entryList({"*" + m_token + "*.pdf"}, QDir::Files))
            found << folder.filePath(name);
        m_outputs += found;
        return found;
    }

    static QString lastBoxText()
    {
        const QList<MsgBoxRecord> boxes = MsgBox::shownBoxes();
        return boxes.isEmpty() ? QString() : boxes.last().text;
    }

    QTemporaryDir m_dir;
    QString m_token;
    QStringList m_outputs;
    static CupsServer* s_server;
    static bool s_ready;
    static bool s_pdfFolderExisted;
    static QString s_error;
};

CupsServer* PrintJob::s_server = nullptr;
bool PrintJob::s_ready = false;
bool PrintJob::s_pdfFolderExisted = true;
QString PrintJob::s_error;

} // namespace

TEST_F(PrintJob, ChosenPrinterPrintsTheFileAndBecomesTheDefault)
{
    const QString file = textFile();
    QString openedOn;
    PrintSetupDialog::Seam::queueAction([&](PrintSetupDialog* dlg) {
        auto* printers = dlg->findChild<QComboBox*>(QStringLiteral("printers"));
        if (!printers) {
            dlg->reject();
            return;
        }
        openedOn = printers->currentText();
        printers->setCurrentIndex(printers->findText(kChosen));
        dlg->accept();
    });

    EXPECT_EQ(tool::run({"Print", QFile::encodeName(file)}), 0);
    EXPECT_EQ(openedOn, kOther) << "the dialog opens on the default printer";
    ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
    const MsgBoxRecord box = MsgBox::shownBoxes().first();
    EXPECT_EQ(box.title, QString::fromUtf8("提示"));
    EXPECT_EQ(box.text, QString::fromUtf8("打印结束!"));
    EXPECT_EQ(box.buttons, int(MsgBtnOk));
    EXPECT_EQ(cupsprint::defaultPrinter(), kChosen);

    ASSERT_TRUE(s_server->waitUntilIdle(kChosen, 120000));
    QStringList pdfs;
    QDeadlineTimer deadline(10000);
    while ((pdfs = outputs()).isEmpty() && !deadline.hasExpired())
        QThread::msleep(100);
    ASSERT_EQ(pdfs.size(), 1) << "no PDF in " << CupsServer::pdfFolder().toStdString();
    QFile pdf(pdfs.first());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

// A cancelled choice is the user's: it prints nothing, shows nothing (it is
// no failure) and keeps the default printer.
TEST_F(PrintJob, CancelledChoiceKeepsTheDefault)
{
    const QString file = textFile();
    PrintSetupDialog::Seam::queueAnswer(QDialog::Rejected);
    EXPECT_EQ(tool::run({"Print", QFile::encodeName(file)}), 1);
    EXPECT_TRUE(MsgBox::shownBoxes().isEmpty()) << lastBoxText().toStdString();
    EXPECT_EQ(cupsprint::defaultPrinter(), kOther);
    ASSERT_TRUE(s_server->waitUntilIdle(kOther, 60000));
    EXPECT_TRUE(outputs().isEmpty());
}

// A Word document, which the spooler cannot read, is printed as the PDF
// the word processor makes of it, on the chosen printer.
TEST_F(PrintJob, WordDocumentPrintsAsPdf)
{
    // A small .docx, made by the word processor from a page.
    m_token = "qkprint" + QUuid::createUuid().toString(QUuid::Id128).left(12);
    const QString page = m_dir.filePath("letter.html");
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><h1>Offer</h1><p>Interview on Monday, 10:00</p></body></html>");
    }
    const QString docx = m_dir.filePath(m_token + ".docx");
    ASSERT_TRUE(docconv::runOffice(
        {page, docx, QStringLiteral("docx"), QStringLiteral("MS Word 2007 XML"), QStringLiteral("HTML (StarWriter)")}));
    QFile original(docx);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    ASSERT_TRUE(before.startsWith("PK")) << "not a Word 2007 document";
    original.close();

    PrintSetupDialog::Seam::queueAction([&](PrintSetupDialog* dlg) {
        auto* printers = dlg->findChild<QComboBox*>(QStringLiteral("printers"));
        if (printers)
            printers->setCurrentIndex(printers->findText(kChosen));
        dlg->accept();
    });
    EXPECT_EQ(tool::run({"Print", QFile::encodeName(docx)}), 0);
    EXPECT_EQ(lastBoxText(), QString::fromUtf8("打印结束!"));
    EXPECT_EQ(cupsprint::defaultPrinter(), kChosen);

    ASSERT_TRUE(s_server->waitUntilIdle(kChosen, 120000));
    QStringList pdfs;
    QDeadlineTimer deadline(10000);
    while ((pdfs = outputs()).isEmpty() && !deadline.hasExpired())
        QThread::msleep(100);
    ASSERT_EQ(pdfs.size(), 1) << "no PDF in " << CupsServer::pdfFolder().toStdString();
    QFile pdf(pdfs.first());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_TRUE(original.readAll() == before) << "the document itself is left as it was";
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 2) << "nothing left beside the document";
}

namespace {
// A poppler tool's standard output for a file.
QString popplerOutput(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Where the first page of a PDF has ink: the 8x8 blocks of its picture at
// 30 dpi holding a dark pixel (small shifts of a print chain stay inside).
QSet<QPair<int, int>> inkOf(const QString& pdf, const QString& work)
{
    QSet<QPair<int, int>> ink;
    popplerOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-gray"),
                                               QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                               QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, work});
    const QImage page(work + QStringLiteral(".pgm"));
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 160)
                ink.insert({x / 8, y / 8});
    return ink;
}
} // namespace

// The platform's print document of a resume: every font it uses travels
// with it and its text reads back (pdftotext). Printed on the chosen queue,
// the page comes out as the document shows it: drawn with the document's
// own glyphs, not with a substitute the print chain picks for a font it
// lacks (nonsense characters, Latin letters spaced wide). The chain
// (PostScript and back) keeps no text layer of embedded CJK glyphs, so the
// print is compared as a picture.
TEST_F(PrintJob, APlatformPrintDocumentPrintsReadable)
{
    qk::test::StandinProcess platform;
    ASSERT_TRUE(platform.ok()) << platform.errorOutput().constData();
    std::string why;
    ASSERT_TRUE(qk::test::loginAs(platform.url("/"), "hr_demo", &why)) << why;
    const std::string endpoint = platform.url("/hr/services/PrintService.PrintServiceHttpSoap11Endpoint/");
    PrintService::PrintServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, PrintService::serviceDescription(), endpoint.c_str());
    std::string ids = "r0000000-0000-4000-8000-000000000001";
    PrintService::_ns1__getPrintDocument req;
    req.resIds = &ids[0];
    PrintService::_ns1__getPrintDocumentResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.getPrintDocument(&req, resp)) << qk::soap::errorText(&proxy);
    qk::soap::resetHeaderUserNameForTests();
    ASSERT_TRUE(resp.return_ && resp.return_->printDocument);
    m_token = "qkprint" + QUuid::createUuid().toString(QUuid::Id128).left(12);
    const QString document = m_dir.filePath(m_token + ".pdf");
    {
        QFile f(document);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(resp.return_->printDocument->__ptr), resp.return_->printDocument->__size);
    }
    const QStringList fonts = popplerOutput(QStringLiteral("pdffonts"), {document}).split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(fonts.size(), 2) << fonts.join('\n').toStdString();
    for (const QString& font : fonts.mid(2)) {
        const QStringList columns = font.split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 5) << font.toStdString();
        EXPECT_EQ(QStringLiteral("yes"), columns.at(columns.size() - 5)) << font.toStdString();
    }
    QString text = popplerOutput(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), document, QStringLiteral("-")});
    const QString shown = text;
    text.remove(QRegularExpression(QStringLiteral("\\s+")));
    for (const char* part : {"张伟的简历", "姓名：张伟", "性别：男", "学历：本科", "zhangwei@mail.example.com",
                             "期望职位：C/C++开发工程师"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << " not in: " << shown.toStdString();

    PrintSetupDialog::Seam::queueAction([&](PrintSetupDialog* dlg) {
        auto* printers = dlg->findChild<QComboBox*>(QStringLiteral("printers"));
        if (printers)
            printers->setCurrentIndex(printers->findText(kChosen));
        dlg->accept();
    });
    EXPECT_EQ(tool::run({"Print", QFile::encodeName(document)}), 0);
    EXPECT_EQ(lastBoxText(), QString::fromUtf8("打印结束!"));
    ASSERT_TRUE(s_server->waitUntilIdle(kChosen, 120000));
    QStringList pdfs;
    QDeadlineTimer deadline(10000);
    while ((pdfs = outputs()).isEmpty() && !deadline.hasExpired())
        QThread::msleep(100);
    ASSERT_EQ(pdfs.size(), 1) << "no PDF in " << CupsServer::pdfFolder().toStdString();
    // Every printed font came with the document.
    for (const QString& font :
         popplerOutput(QStringLiteral("pdffonts"), {pdfs.first()}).split('\n', Qt::SkipEmptyParts).mid(2)) {
        const QStringList columns = font.split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 5) << font.toStdString();
        EXPECT_EQ(QStringLiteral("yes"), columns.at(columns.size() - 5)) << font.toStdString();
    }
    // Ink where the document has it: a print in a substitute font differs
    // in about a third of the blocks, this one in a few.
    const QSet<QPair<int, int>> shownInk = inkOf(document, m_dir.filePath(QStringLiteral("document")));
    const QSet<QPair<int, int>> printedInk = inkOf(pdfs.first(), m_dir.filePath(QStringLiteral("printed")));
    ASSERT_GT(shownInk.size(), 40);
    const QSet<QPair<int, int>> both = QSet<QPair<int, int>>(shownInk).unite(printedInk);
    const QSet<QPair<int, int>> same = QSet<QPair<int, int>>(shownInk).intersect(printedInk);
    EXPECT_LT(double(both.size() - same.size()) / both.size(), 0.15)
        << shownInk.size() << " blocks shown, " << printedInk.size() << " printed, " << same.size() << " alike";
}

// A file the spooler cannot take is reported as a failed print, not as a
// finished one.
TEST_F(PrintJob, RefusedFileIsReportedAsFailed)
{
    PrintSetupDialog::Seam::queueAnswer(QDialog::Accepted);
    EXPECT_EQ(tool::run({"Print", QFile::encodeName(m_dir.filePath("missing.txt"))}), 1);
    EXPECT_EQ(lastBoxText(), QString::fromUtf8("打印失败!"));
}

// A stopped printer keeps the job pending and prints nothing: the print
// says it failed and why, and takes its job back.
TEST_F(PrintJob, AStoppedPrinterIsReportedWithItsState)
{
    const QString file = textFile();
    ASSERT_TRUE(s_server->setQueueEnabled(kOther, false));
    struct Restart
    {
        ~Restart() { PrintJob::s_server->setQueueEnabled(kOther, true); }
    } restart;
    PrintSetupDialog::Seam::queueAnswer(QDialog::Accepted);
    EXPECT_EQ(tool::run({"Print", QFile::encodeName(file)}), 1);
    EXPECT_EQ(lastBoxText(), QString::fromUtf8("打印失败!打印机“%1”已停止。").arg(kOther));
    ASSERT_TRUE(s_server->waitUntilIdle(kOther, 60000)) << "the job was left with the stopped printer";
    ASSERT_TRUE(s_server->setQueueEnabled(kOther, true));
    ASSERT_TRUE(s_server->waitUntilIdle(kOther, 60000));
    EXPECT_TRUE(outputs().isEmpty());
}

// With no printer at all the print says that, not that printing failed;
// the dialog is not shown.
TEST_F(PrintJob, NoPrinterIsSaidSo)
{
    // A spooler address where no scheduler answers: no printer known.
    QTemporaryDir nowhere;
    cupsSetServer(QFile::encodeName(nowhere.filePath("cups.sock")).constData());
    PrintSetupDialog::Seam::queueAnswer(QDialog::Accepted);
    const int code = tool::run({"Print", QFile::encodeName(textFile())});
    const int dialogsLeft = PrintSetupDialog::Seam::pending();
    cupsSetServer(nullptr); // back to the test scheduler (CUPS_SERVER)
    PrintSetupDialog::Seam::clearQueue();
    EXPECT_EQ(1, code);
    EXPECT_EQ(QString::fromUtf8("没有可用的打印机，请先在系统中添加打印机后再打印!"), lastBoxText());
    EXPECT_EQ(1, dialogsLeft) << "the printer dialog was shown";
    EXPECT_FALSE(cupsprint::defaultPrinter().isEmpty());
}

// Only a queue that exists can become the default.
TEST_F(PrintJob, DefaultPrinterMustExist)
{
    EXPECT_FALSE(cupsprint::setDefaultPrinter(QString()));
    EXPECT_FALSE(cupsprint::setDefaultPrinter(QStringLiteral("NoSuchQueue")));
    EXPECT_EQ(cupsprint::defaultPrinter(), kOther);
    EXPECT_TRUE(cupsprint::setDefaultPrinter(kChosen));
    EXPECT_EQ(cupsprint::defaultPrinter(), kChosen);
}
