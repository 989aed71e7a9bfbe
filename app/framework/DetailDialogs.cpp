/*
 * Opens the shared preview, resume and position dialogs. Each function builds the dialog for a
 * page key, fetches its page object, hands the data over through g_fields, and only then runs or
 * shows it, so the page has its data from the start. Without a page object nothing is shown.
 * Shared state is g_fields and the single modeless resume window kept by detailWindow().
 */
#include "app/framework/DetailDialogs.h"

#include "app/framework/DialogPageFields.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/Obj_Base.h"
#include "app/widgets/MsgBox.h"
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"

#include <QImage>
#include <QPointer>

namespace {
// Not owned here, and null until setDialogPageFields() is called, so each use tests it.
DialogPageFields* g_fields = nullptr;

QPointer<HtmlWidgetModelEx>& detailWindow()
{
    // A QPointer turns null by itself when the window is deleted elsewhere, so
    // resumeDetailWindow() does not return a stale pointer.
    static QPointer<HtmlWidgetModelEx> window;
    return window;
}
} // namespace

void setDialogPageFields(DialogPageFields* fields)
{
    g_fields = fields;
}

DialogPageFields* dialogPageFields()
{
    return g_fields;
}

void previewImage(const QString& path)
{
    QImage image(path);
    if (image.width() == 0) {
        MsgBox::showTip(QString::fromUtf8("图片不存在!"));
        return;
    }
    // The limits work per side: a 1200x900 picture gives 950x640, 500x300 gives 500x342, and
    // 100x100 gives 320x240.
    const int width = qBound(320, image.width(), 950);
    const int height = qBound(240, image.height() + 42, 640);
    HtmlWidgetModel dlg(QStringLiteral("imagePreview"), nullptr);
    Obj_Base* obj = dlg.pageObject();
    if (!obj)
        return;
    if (g_fields)
        g_fields->setPreview(obj, width, height, path);
    dlg.execPage();
}

HtmlWidgetModelEx* resumeDetailWindow()
{
    return detailWindow().data();
}

void showResumeDetail(const ResumeRecord& resume)
{
    if (HtmlWidgetModelEx* old = detailWindow().data()) {
        old->OnClose();
        delete old;
    }
    auto* window = new HtmlWidgetModelEx(QStringLiteral("rsmDetail"), nullptr);
    detailWindow() = window;
    if (Obj_Base* obj = window->pageObject()) {
        if (g_fields)
            g_fields->setResume(obj, resume);
        window->show();
    }
}

void execResumeDetail(const ResumeRecord& resume)
{
    HtmlWidgetModelEx dlg(QStringLiteral("rsmDetail"), nullptr);
    Obj_Base* obj = dlg.pageObject();
    if (!obj)
        return;
    if (g_fields)
        g_fields->setResume(obj, resume);
    dlg.execPage();
}

int execPositionResumeDetail(const ResumeRecord& resume, const PositionRecord& position, const QString& context)
{
    HtmlWidgetModelEx dlg(QStringLiteral("rsmDetail"), nullptr);
    Obj_Base* obj = dlg.pageObject();
    if (!obj)
        return 0;
    if (g_fields) {
        g_fields->setResume(obj, resume);
        g_fields->setPosition(obj, position, context);
    }
    dlg.execPage();
    // The answer is read while dlg still exists, because obj came from it.
    return g_fields ? g_fields->detailResult(obj) : 0;
}

void showPositionInfo(const PositionRecord& position)
{
    HtmlWidgetModelEx dlg(QStringLiteral("posInfo"), nullptr);
    Obj_Base* obj = dlg.pageObject();
    if (!obj)
        return;
    const CompanyRecord* company = nullptr;
    // company points into the user's record and is no copy, so it is good only as long as that
    // record.
    if (LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord())
        company = &user->company;
    if (g_fields)
        g_fields->setPositionInfo(obj, position, company);
    dlg.execPage();
}
