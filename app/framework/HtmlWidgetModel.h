#pragma once
#include "app/ViewRegistry.h"
#include "app/framework/ObjMsgType.h"
#include "app/widgets/ModalSeam.h"
#include "app/widgets/NormalMoveDlg.h"

#include <QDialog>
#include <QPointer>
#include <QPixmap>
#include <QSize>

class HtmlWidget;
class NormalButton;
class Obj_Base;

// A dialog opened for a page class got no object of that class for its
// view (a key the class does not serve, or one the registry lacks).
void reportForeignViewKey(const QString& viewKey, const char* className);

// A page shown as a frameless dialog with a white body and a soft shadow;
// the page moves, resizes, hides, shows and closes it through messages.
class HtmlWidgetModel : public QDialog
{
    Q_OBJECT
public:
    using Seam = ModalSeam<HtmlWidgetModel>;

    HtmlWidgetModel(const QString& viewKey, QWidget* parent);
    ~HtmlWidgetModel() override;

    Obj_Base* pageObject() const;
    // The page object as its class (null when the view's object is another):
    // the opener sets the dialog's inputs and reads its results through it.
    template <class Page>
    Page* pageObject() const
    {
        return qobject_cast<Page*>(pageObject());
    }
    // Runs modally; a test may answer through Seam instead.
    int execPage();

    HtmlWidget* widget() const { return pageWidget; }
    int borderWidth() const { return border; }
    bool isTranslucent() const { return translucent; }
    bool isClosedOnce() const { return closed; }
    // A dialog kept by its opener and shown again may be closed again.
    void allowCloseAgain() { closed = false; }
    // Shown by its page, it stands as a notice of `window` (see
    // noticePlace), anew when the window moves or changes its size.
    void standAsNoticeOf(QWidget* window);

signals:
    void ObjMsgToW(const ObjMessage& message);

public slots:
    void ObjMsg(const ObjMessage& message);
    void OnClose();
    void OnMin();
    // Escape: closed once the page agrees (Obj_Base::mayClose).
    void reject() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centerOnDesktop();
    void placeAsNotice();

    QSize requestedSize;
    bool closed = false;
    bool closingAsked = false; // OnClose under way
    bool translucent = true;
    HtmlWidget* pageWidget = nullptr;
    int border = 8;
    QPointer<QWidget> noticeOf;
};

// A page in a movable dialog with a title band and a close button; a view
// of type 4 is a bare tool-tip window of the page's size instead.
class HtmlWidgetModelEx : public NormalMoveDlg
{
    Q_OBJECT
public:
    using Seam = ModalSeam<HtmlWidgetModelEx>;

    HtmlWidgetModelEx(const QString& viewKey, QWidget* parent);
    ~HtmlWidgetModelEx() override;

    Obj_Base* pageObject() const;
    // The page object as its class (null when the view's object is another):
    // the opener sets the dialog's inputs and reads its results through it.
    template <class Page>
    Page* pageObject() const
    {
        return qobject_cast<Page*>(pageObject());
    }
    int execPage();

    HtmlWidget* widget() const { return pageWidget; }
    bool isToolTipKind() const { return toolTipKind; }
    NormalButton* closeBtn() const { return closeButton; }

signals:
    void ObjMsgToW(const ObjMessage& message);

public slots:
    void ObjMsg(const ObjMessage& message);
    void OnClose();
    void OnMin();
    // The close button and Escape: closed once the page agrees
    // (Obj_Base::mayClose).
    void askClose();
    void reject() override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    NormalButton* closeButton = nullptr;
    HtmlWidget* pageWidget = nullptr;
    ViewAttrMap attributes;
    QSize dialogSize;
    int pageWidth = 0;
    int pageHeight = 0;
    QPixmap titleImage;
    int titleWidth = 0;
    int titleHeight = 0;
    int margin = 5;
    bool toolTipKind = false;
    bool closingAsked = false; // OnClose under way
};

// A page dialog opened by its page class: the view is the class's (the
// first view key of its contract, or the one named, which must be a view of
// that class: anything else is reported as a page script error). page() is
// the dialog's page object as that class; null only when the view gives no
// object of the class.
//
//   PageDialog<Obj_AddLinkman> dialog;
//   if (Obj_AddLinkman* editor = dialog.page()) { editor->setInputs(...); dialog.execPage(); }
template <class Page, class Dialog = HtmlWidgetModel>
class PageDialog : public Dialog
{
public:
    explicit PageDialog(QWidget* parent = nullptr) : PageDialog(Page::contract.viewKey(), parent) {}
    explicit PageDialog(const char* viewKey, QWidget* parent = nullptr)
        : PageDialog(QString::fromLatin1(viewKey), parent)
    {
    }
    Page* page() const { return this->template pageObject<Page>(); }

private:
    PageDialog(const QString& viewKey, QWidget* parent) : Dialog(viewKey, parent)
    {
        if (!page())
            reportForeignViewKey(viewKey, Page::staticMetaObject.className());
    }
};
// The same in a dialog with a title band (HtmlWidgetModelEx).
template <class Page>
using PageDialogEx = PageDialog<Page, HtmlWidgetModelEx>;
