#include "pages/resumes/DetailDialogs.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/Obj_Preview.h"
#include "pages/account/Obj_SycRec.h"
#include "pages/positions/Obj_PosInfo.h"
#include "pages/resumes/Obj_RsmShow.h"

#include <QImage>
#include <QPointer>

namespace {
QPointer<HtmlWidgetModelEx>& detailWindow()
{
    static QPointer<HtmlWidgetModelEx> window;
    return window;
}
} // namespace

void previewImage(const QString& path)
{
    QImage image(path);
    if (image.width() == 0) {
        MsgBox::showTip(QString::fromUtf8("图片不存在!"));
        return;
    }
    const int width = qBound(320, image.width(), 950);
    const int height = qBound(240, image.height() + 42, 640);
    PageDialog<Obj_Preview> dlg;
    Obj_Preview* preview = dlg.page();
    if (!preview)
        return;
    preview->setInputs({width, height, path});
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
    auto* window = new PageDialogEx<Obj_RsmShow>();
    detailWindow() = window;
    if (Obj_RsmShow* show = window->page()) {
        show->resume = resume;
        window->show();
    }
}

void execResumeDetail(const ResumeRecord& resume)
{
    PageDialogEx<Obj_RsmShow> dlg;
    Obj_RsmShow* show = dlg.page();
    if (!show)
        return;
    show->resume = resume;
    dlg.execPage();
}

int execPositionResumeDetail(const ResumeRecord& resume, const PositionRecord& position, const QString& context)
{
    PageDialogEx<Obj_RsmShow> dlg;
    Obj_RsmShow* show = dlg.page();
    if (!show)
        return 0;
    show->resume = resume;
    show->position = position;
    show->statusCode = context;
    dlg.execPage();
    return show->resultFlag;
}

void showPositionInfo(const PositionRecord& position)
{
    showPositionInfo(position, PositionReadGaps());
}

void showPositionInfo(const PositionRecord& position, const PositionReadGaps& gaps)
{
    PageDialogEx<Obj_PosInfo> dlg;
    Obj_PosInfo* info = dlg.page();
    if (!info)
        return;
    info->position = position;
    info->gaps = gaps;
    // The company as the login holds it.
    if (const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord())
        info->company = user->company;
    dlg.execPage();
}

void installRecommendationOpener()
{
    AppContext::instance().openRecommendation = [](const QString& key) {
        PageDialog<Obj_SycRec> dlg;
        if (Obj_SycRec* events = dlg.page()) {
            events->setInputs({key});
            dlg.execPage();
        }
    };
}
