#pragma once
// Everything the client hands to the desktop goes through here: a document
// to the program registered for it, a folder to the file manager, a page of
// the platform's sites to the browser, an address to the mail program.
// What is handed over is checked first, so that nothing a server or a
// stranger named (a ".desktop" file, a program, a link out of the download
// folder, a "javascript:" address) is ever started. A refusal, and a
// desktop without a program for it, is told to the user.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace desktop {

// Where a local document comes from.
enum class Origin {
    Downloaded, // fetched by this client: it must lie in the download folder
    ChosenHere, // a file the user picked in this client's file chooser
};

// The suffixes of the documents that may be opened (lower case).
const QStringList& documentSuffixes();

// Why the file may not be opened; empty when it may: a regular file (links
// resolved) of a listed suffix, not executable, and for a downloaded one
// inside the application folder's "downloads/".
QString documentRefusal(const QString& path, Origin origin = Origin::Downloaded);
// Opens a checked document; false (after a message) when refused or when
// no program opens it.
bool openDocument(const QString& path, Origin origin = Origin::Downloaded);

// Opens an existing folder in the file manager.
bool openFolder(const QString& path);

// A page of one of the platform's sites: the site's base address is the
// setting `settingKey` (`fallback` when it is empty), the path is `pattern`
// with %1, %2 ... replaced by `ids`, each percent-encoded, so an id stays
// one path segment or one query value whatever it holds.
struct SitePage
{
    QString settingKey;
    QString pattern;
    QStringList ids;
    QString fallback;
};
// The address of the page, or an invalid address with the reason (what is
// missing or wrong in the settings).
QUrl sitePageUrl(const SitePage& page, QString* refusal = nullptr);
bool openSitePage(const SitePage& page);
// The platform's public page of a position ("/findPosAndCom/<company>/<position>.html"),
// and of all of a company's positions ("/findPosAndCom/<company>.html").
SitePage publicPositionPage(const QString& companyId, const QString& positionId);
SitePage publicCompanyPage(const QString& companyId);

// An http or https address (of a setting) in the browser; anything else is
// refused with a message naming what the address is for.
bool openWebAddress(const QUrl& url, const QString& what);

// A new mail to the address, subject and body filled in.
bool openMail(const QString& address, const QString& subject, const QString& body);

// Test seam: what hands a checked address to the desktop (by default
// QDesktopServices::openUrl); its answer says whether a program took it.
using Launcher = std::function<bool(const QUrl&)>;
void setLauncher(Launcher launcher); // empty: the default again

} // namespace desktop
