#include "pages/common/PageDialogFields.h"

#include "pages/account/Obj_Preview.h"
#include "pages/account/Obj_SycRec.h"
#include "pages/positions/Obj_PosInfo.h"
#include "pages/resumes/Obj_RsmShow.h"

// Each function writes into the page class of its view. A view whose class
// is not built yet gets the fallback object, which has nothing to receive;
// the comment names the class that will.

void PageDialogFields::setPreview(Obj_Base* page, int width, int height, const QString& path)
{
    if (auto* preview = qobject_cast<Obj_Preview*>(page))
        preview->setInputs({width, height, path});
}

void PageDialogFields::setResume(Obj_Base* page, const ResumeRecord& resume)
{
    if (auto* show = qobject_cast<Obj_RsmShow*>(page))
        show->resume = resume;
}

void PageDialogFields::setPosition(Obj_Base* page, const PositionRecord& position, const QString& statusCode)
{
    if (auto* show = qobject_cast<Obj_RsmShow*>(page)) {
        show->position = position;
        show->statusCode = statusCode;
    }
}

int PageDialogFields::detailResult(Obj_Base* page)
{
    auto* show = qobject_cast<Obj_RsmShow*>(page);
    return show ? show->resultFlag : 0;
}

void PageDialogFields::setPositionInfo(Obj_Base* page, const PositionRecord& position, const CompanyRecord* company)
{
    if (auto* info = qobject_cast<Obj_PosInfo*>(page)) {
        info->position = position;
        if (company)
            info->company = *company;
    }
}

void PageDialogFields::setRecommendKey(Obj_Base* page, const QString& key)
{
    if (auto* events = qobject_cast<Obj_SycRec*>(page))
        events->setInputs({key});
}
