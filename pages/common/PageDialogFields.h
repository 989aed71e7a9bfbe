#pragma once
#include "app/framework/DialogPageFields.h"

// The shared dialogs' data handed to the page classes of their views; main
// installs one for the whole run.
class PageDialogFields : public DialogPageFields
{
public:
    void setPreview(Obj_Base* page, int width, int height, const QString& path) override;
    void setResume(Obj_Base* page, const ResumeRecord& resume) override;
    void setPosition(Obj_Base* page, const PositionRecord& position, const QString& context) override;
    int detailResult(Obj_Base* page) override;
    void setPositionInfo(Obj_Base* page, const PositionRecord& position, const CompanyRecord* company) override;
    void setRecommendKey(Obj_Base* page, const QString& key) override;
};
