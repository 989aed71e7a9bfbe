#pragma once
#include <QColor>
#include <QRect>
#include <QVector>

class QTranslator;
class QWidget;

// How the client's windows fit the desktop they run on: Qt's own texts in
// Chinese, translucent windows only where the desktop composes them, and
// texts readable against what they are drawn on.

// Loads Qt's Chinese translations (standard buttons, the file and print
// dialogs, the text fields' menu) from the system's Qt translations and
// installs them in the application; the translator, or nullptr when they
// are not installed on this system.
QTranslator* installQtTranslations();

// Whether translucent windows are composed by the desktop: on X11 only
// while a compositing manager holds its selection; other platforms compose
// (or, offscreen, have nothing to get wrong).
bool desktopComposites();
// What the X server says now: a compositing manager holds its selection.
// False without an X display.
bool x11CompositingManagerRuns();
// Test seam: what desktopComposites() says; -1 asks the desktop again.
void setDesktopCompositesForTest(int composites);

// Makes a window with rounded, shadowed corners translucent when the
// desktop composes it; otherwise it stays opaque, painted on its own
// background, instead of showing black where it would be clear.
void setTranslucentWhenComposited(QWidget* window);

// The contrast ratio of two colours (WCAG 2: 1 to 21); text needs 4.5.
double contrastRatio(const QColor& a, const QColor& b);

// How much of the main window's bottom no notice covers: the lists' pager
// with its 跳转 (35 px) and the status bar (20 px) below it.
constexpr int kPopupClearance = 64;
// The widest notice (the synchronisation's dialog).
constexpr int kWidestNotice = 436;

// The work area of the primary screen, where pop-ups stand.
QRect workArea();
// Test seam: the work area as a screen of that size would give it; an
// empty rectangle asks the screen again.
void setWorkAreaForTest(const QRect& area);

// Notices (the synchronisation's dialog, the system notices, the chat
// message pop-ups, the progress bubble) stand in the lower right corner of
// the desktop, above the notices already there, so that none hides
// another's close button; beside the chat window where it stands at the
// desktop's right edge (its lists and buttons stay in sight). They keep
// clear of the main window's title bar and tool bar and of its bottom band
// (the pager, the status bar), of a menu or a question being answered, and
// of the dialog the recruiter works in (the client's active window when it
// is a dialog: a page dialog, the chat windows; or the one last active
// while a notice or another program has the focus): in the column furthest
// right that has room, as low in it as there is room. Where the desktop has
// no room, the corner: shown there, the notice waits out of sight and comes
// when room comes, in the order they came. A notice always takes the
// clicks that land on it: the recruiter closes or answers it.
QPoint noticePlace(const QWidget* notice, const QSize& size);
// Whether a notice may stand at `place` (a tray bubble above its icon):
// inside `area`, clear of the whole main window and of what notices keep
// clear of.
bool noticePlaceFree(const QWidget* notice, const QRect& place, const QRect& area);
// Marks a window as a notice and records where it rests (a notice that
// slides in is counted where it comes to rest); it counts only while the
// window is on screen. It shows without taking the focus, and stays above
// the client's other windows: when one of them is shown or brought to the
// front, the notices on screen come up over it again; while a modal dialog
// runs, the notices still answer.
void setNoticeRest(QWidget* notice, const QRect& rest);
// Whether a window is a notice (see setNoticeRest).
bool isNotice(const QWidget* window);
// Where a notice rests (see setNoticeRest).
QRect noticeRest(const QWidget* notice);
// Whether a notice, shown, waits out of sight for room (see noticePlace).
bool isNoticeWaiting(const QWidget* notice);
// Each notice on screen stands anew (see noticePlace), the lowest first:
// the others settle into the room one left, none stays over what notices
// keep clear of, and those waiting come as room comes. Runs by itself when
// a notice goes, when a menu, a modal dialog or a window comes or goes, and
// when the recruiter turns to another window.
void restackNotices();
// A menu drawn inside a window (a page's own menu) that the recruiter is
// answering, on screen: the notices keep off it as off a native menu, and
// come back once it is cleared (an empty rectangle).
void keepNoticesOff(const QRect& menu);
// A notice that stands at a place of its own (a bubble above its tray
// icon) keeps it when the others stand anew.
void setNoticeAnchored(QWidget* notice, bool anchored);
