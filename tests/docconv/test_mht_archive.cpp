#include "docconv/DocConvert.h"
#include "docconv/MhtArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <gtest/gtest.h>

namespace {

const QString kSentence = QString::fromUtf8("张伟的求职简历 Resume of Zhang Wei");

QByteArray encoded(const char* codec, const QString& text)
{
    return QTextCodec::codecForName(codec)->fromUnicode(text);
}

// Quoted-printable as mail programs write it: bytes above 127 and "=" as
// escapes, long lines broken with soft line breaks.
QByteArray quotedPrintable(const QByteArray& raw)
{
    QByteArray out;
    int column = 0;
    for (unsigned char c : raw) {
        const QByteArray piece = (c >= 128 || c == '=') ? QByteArray("=") + QByteArray::number(c, 16).toUpper()
                                                        : QByteArray(1, char(c));
        if (column + piece.size() > 72) {
            out += "=\n";
            column = 0;
        }
        out += piece;
        column += piece.size();
    }
    return out;
}

QByteArray crlf(QByteArray text)
{
    return text.replace("\n", "\r\n");
}

// As a word processor saves a page: GB2312 text, quoted-printable, a picture
// beside it addressed by a path relative to the page's location.
QByteArray wordArchive()
{
    const QByteArray page = "<html><head><meta http-equiv=Content-Type content=\"text/html; "
                            "charset=gb2312\"></head><body><p>"
                            + encoded("GB2312", kSentence)
                            + "</p><img width=10 src=\"resume.files/image001.png\"></body></html>";
    return "MIME-Version: 1.0\n"
           "Content-Type: multipart/related;\n"
           "\tboundary=\"----=_NextPart_01D9.ABCD\"\n"
           "\n"
           "This document is a Single File Web Page, also known as a Web Archive file.\n"
           "\n"
           "------=_NextPart_01D9.ABCD\n"
           "Content-Location: file:///C:/docs/resume.htm\n"
           "Content-Transfer-Encoding: quoted-printable\n"
           "Content-Type: text/html; charset=\"gb2312\"\n"
           "\n"
           + quotedPrintable(page)
           + "\n\n"
             "------=_NextPart_01D9.ABCD\n"
             "Content-Location: file:///C:/docs/resume.files/image001.png\n"
             "Content-Transfer-Encoding: base64\n"
             "Content-Type: image/png\n"
             "\n"
             "iVBORw0K\nGgo=\n"
             "\n"
             "------=_NextPart_01D9.ABCD--\n";
}

// CRLF lines, a base64 UTF-8 page that the archive names as its start
// (another page comes first), a picture addressed by content id.
QByteArray startArchive()
{
    const QByteArray page = "<html><body><p>" + kSentence.toUtf8() + "</p><img src='cid:pic@x'></body></html>";
    return crlf("Content-Type: multipart/related; type=\"text/html\"; start=\"<page@x>\"; "
                "boundary=b1\n"
                "\n"
                "--b1\n"
                "Content-Type: text/html; charset=utf-8\n"
                "Content-ID: <other@x>\n"
                "\n"
                "<html><body>another page</body></html>\n"
                "--b1\n"
                "Content-Type: text/html; charset=utf-8\n"
                "Content-ID: <page@x>\n"
                "Content-Transfer-Encoding: base64\n"
                "\n"
                + page.toBase64()
                + "\n"
                  "--b1\n"
                  "Content-Type: image/gif\n"
                  "Content-ID: <pic@x>\n"
                  "Content-Transfer-Encoding: base64\n"
                  "\n"
                  "R0lGODlhAQABAAAAACw=\n"
                  "--b1--\n");
}

// The page inside an alternative inside a mixed message, in Big5.
QByteArray nestedArchive()
{
    return "Content-Type: multipart/mixed; boundary=\"outer\"\n"
           "\n"
           "--outer\n"
           "Content-Type: multipart/alternative; boundary=\"inner\"\n"
           "\n"
           "--inner\n"
           "Content-Type: text/plain\n"
           "\n"
           "plain words\n"
           "--inner\n"
           "Content-Type: text/html; charset=big5\n"
           "Content-Transfer-Encoding: 8bit\n"
           "\n"
           "<html><body>"
           + encoded("Big5", QString::fromUtf8("張偉的求職簡歷 Resume of Zhang Wei"))
           + "</body></html>\n"
             "--inner--\n"
             "--outer--\n";
}

// A browser's single-page archive: no parts, the charset only in the page.
QByteArray singlePageArchive()
{
    return "From: <Saved by Blink>\n"
           "Subject: resume\n"
           "MIME-Version: 1.0\n"
           "Content-Type: text/html\n"
           "\n"
           "<html><head><meta charset=\"utf-8\"></head><body>"
           + kSentence.toUtf8() + "</body></html>\n";
}

// An archive cut off before its closing boundary keeps what it has.
QByteArray cutShortArchive()
{
    return "Content-Type: multipart/related; boundary=cut\n"
           "\n"
           "--cut\n"
           "Content-Type: text/html; charset=utf-8\n"
           "\n"
           "<html><body>"
           + kSentence.toUtf8() + "</body></html>\n";
}

} // namespace

// The page of each kind of archive, decoded from its transfer encoding and
// charset, with the pictures it refers to folded in.
TEST(MhtArchive, FindsAndDecodesThePage)
{
    struct Case
    {
        const char* name;
        QByteArray archive;
        QString text;
        QString picture; // the data URL the page must now hold, if any
    };
    const Case cases[] = {
        {"word processor", wordArchive(), kSentence, QStringLiteral("src=\"data:image/png;base64,iVBORw0KGgo=\"")},
        {"named start", startArchive(), kSentence, QStringLiteral("src='data:image/gif;base64,R0lGODlhAQABAAAAACw='")},
        {"nested", nestedArchive(), QString::fromUtf8("張偉的求職簡歷 Resume of Zhang Wei"), {}},
        {"single page", singlePageArchive(), kSentence, {}},
        {"cut short", cutShortArchive(), kSentence, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(docconv::looksLikeMimeArchive(c.archive));
        const std::optional<QString> page = docconv::mhtPage(c.archive);
        ASSERT_TRUE(page.has_value());
        EXPECT_TRUE(page->contains(c.text)) << page->toStdString();
        EXPECT_FALSE(page->contains(QStringLiteral("another page")));
        if (!c.picture.isEmpty()) {
            EXPECT_TRUE(page->contains(c.picture)) << page->toStdString();
        }
    }
}

// Documents and texts that merely look a little like mail are no archives;
// an archive without any HTML part has no page.
TEST(MhtArchive, RefusesWhatIsNoWebArchive)
{
    struct Case
    {
        const char* name;
        QByteArray data;
        bool archive;
    };
    const Case cases[] = {
        {"html file", "<!DOCTYPE html>\n<html><body>x</body></html>", false},
        {"word document", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12), false},
        {"rtf", "{\\rtf1\\ansi hello}", false},
        {"text with a colon", "Note: see below\nthe body of the note\n", false},
        {"plain mail", "Subject: hi\nContent-Type: text/plain\n\nhello\n", false},
        {"pictures only",
         "Content-Type: multipart/related; boundary=p\n\n--p\nContent-Type: image/png\n\n"
         "xx\n--p--\n",
         true},
        {"no boundary",
         "Content-Type: multipart/related\n\n--p\nContent-Type: text/html\n\n"
         "<html></html>\n--p--\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(docconv::looksLikeMimeArchive(c.data), c.archive);
        EXPECT_FALSE(docconv::mhtPage(c.data).has_value());
    }
}

// The written page is UTF-8 and says so, whatever it declared before.
TEST(MhtArchive, WritesThePageAsUtf8)
{
    struct Case
    {
        QString html;
        QString expected;
    };
    const QString body = QStringLiteral("<body>") + kSentence + QStringLiteral("</body>");
    const Case cases[] = {
        {QStringLiteral("<html><head><META HTTP-EQUIV=\"Content-Type\" "
                        "CONTENT=\"text/html; charset=gb2312\"></head>")
             + body,
         QStringLiteral("<html><head><META HTTP-EQUIV=\"Content-Type\" "
                        "CONTENT=\"text/html; charset=utf-8\"></head>")
             + body},
        {QStringLiteral("<head><meta name=x><meta charset='GBK'></head>") + body,
         QStringLiteral("<head><meta name=x><meta charset='utf-8'></head>") + body},
        {QStringLiteral("<html><head lang=zh><title>t</title></head>") + body,
         QStringLiteral("<html><head lang=zh><meta http-equiv=\"Content-Type\" "
                        "content=\"text/html; charset=utf-8\"><title>t</title></head>")
             + body},
        {body, QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                              "charset=utf-8\">")
                   + body},
    };
    for (const Case& c : cases) {
        const QByteArray out = docconv::htmlAsUtf8(c.html);
        EXPECT_EQ(QString::fromUtf8(out).toStdString(), c.expected.toStdString());
    }
}

namespace {

// An archive whose page names one picture `references` times, the picture
// `pictureBytes` large (base64 in the archive, as saved pages have it).
QByteArray repeatingArchive(int pictureBytes, int references)
{
    QByteArray picture(pictureBytes, '\0');
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char((i * 131 + 7) & 0xFF);
    QByteArray page = "<html><body>";
    for (int i = 0; i < references; ++i)
        page += "<img src=\"cid:pic\">";
    page += "</body></html>";
    return "MIME-Version: 1.0\r\n"
           "Content-Type: multipart/related; boundary=\"b\"; type=\"text/html\"\r\n\r\n"
           "--b\r\nContent-Type: text/html; charset=utf-8\r\n\r\n"
           + page
           + "\r\n--b\r\nContent-Type: image/png\r\nContent-ID: <pic>\r\n"
             "Content-Transfer-Encoding: base64\r\n\r\n"
           + picture.toBase64() + "\r\n--b--\r\n";
}

} // namespace

// A page may name its parts more than once (a bullet picture on every line),
// but an archive that names one large part over and over is refused, not
// multiplied: the page stays within a few times the archive's size.
TEST(MhtArchive, RefusesAPageThatWouldMultiplyTheArchive)
{
    docconv::MhtStatus status = docconv::MhtStatus::Ok;
    const QByteArray hostile = repeatingArchive(1024 * 1024, 400);
    ASSERT_GT(hostile.size(), 1024 * 1024);
    EXPECT_FALSE(docconv::mhtPage(hostile, &status).has_value());
    EXPECT_EQ(status, docconv::MhtStatus::TooLarge);

    // The same picture a few times, and a small one on every line, fold in.
    for (const QByteArray& fine : {repeatingArchive(1024 * 1024, 3), repeatingArchive(2 * 1024, 300)}) {
        status = docconv::MhtStatus::TooLarge;
        const std::optional<QString> page = docconv::mhtPage(fine, &status);
        ASSERT_TRUE(page.has_value());
        EXPECT_EQ(status, docconv::MhtStatus::Ok);
        EXPECT_FALSE(page->contains(QLatin1String("cid:pic")));
        EXPECT_TRUE(page->contains(QLatin1String("src=\"data:image/png;base64,")));
    }

    EXPECT_FALSE(docconv::mhtPage("hello", &status).has_value());
    EXPECT_EQ(status, docconv::MhtStatus::NotAnArchive);
    EXPECT_FALSE(
        docconv::mhtPage("Content-Type: multipart/related; boundary=b\n\n--b\n\nplain\n--b--\n", &status).has_value());
    EXPECT_EQ(status, docconv::MhtStatus::NoPage);
}

// The reading is bounded by memory: a part that would not fit is refused
// as it is found, before it is decoded, and an archive too large for the
// bound is refused before it is read.
TEST(MhtArchive, APartBeyondTheMemoryBoundIsRefusedEarly)
{
    const QByteArray archive = repeatingArchive(600 * 1024, 1); // one part of 800 KB as base64
    docconv::MhtStatus status = docconv::MhtStatus::Ok;
    EXPECT_FALSE(docconv::mhtPage(archive, &status, 2 * 1024 * 1024).has_value());
    EXPECT_EQ(status, docconv::MhtStatus::TooLarge);
    EXPECT_TRUE(docconv::mhtPage(archive, &status, 8 * 1024 * 1024).has_value());
    EXPECT_EQ(status, docconv::MhtStatus::Ok);
    EXPECT_TRUE(docconv::mhtPage(archive, &status).has_value()); // the 1 GB default

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("big.mht"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(archive);
    f.close();
    docconv::OfficeOptions bounded;
    bounded.memoryBytes = 4 * 1024 * 1024; // the archive is more than an eighth of it
    const QString target = dir.filePath(QStringLiteral("big.htm"));
    EXPECT_FALSE(docconv::convertDocument(source, target, docconv::Format::Html, bounded));
    EXPECT_FALSE(QFileInfo::exists(target));
    bounded.memoryBytes = 64 * 1024 * 1024;
    EXPECT_TRUE(docconv::convertDocument(source, target, docconv::Format::Html, bounded));
    EXPECT_TRUE(QFileInfo::exists(target));
}

// Pages of unclosed tags of 2 MB are written in one pass each (the test's
// short time limit is what fails a rescan per tag).
TEST(MhtArchive, WritesPagesOfUnclosedTagsInOnePass)
{
    for (const char* piece : {"<meta charset=gbk ", "<head ", "<html "}) {
        QByteArray html;
        while (html.size() < 2 * 1024 * 1024)
            html += piece;
        const QByteArray out = docconv::htmlAsUtf8(QString::fromLatin1(html));
        EXPECT_TRUE(out.startsWith("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">")) << piece;
        EXPECT_TRUE(out.endsWith(html)) << piece;
    }
}
