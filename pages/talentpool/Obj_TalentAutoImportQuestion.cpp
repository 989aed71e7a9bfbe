#include "pages/talentpool/Obj_TalentAutoImportQuestion.h"

#include "app/framework/HtmlWidgetModel.h"
#include "data/center/DataCenterOpt.h"

Obj_TalentAutoImportQuestion::Obj_TalentAutoImportQuestion()
    : Obj_Base(QStringLiteral("talentAutoImportQuestion"), nullptr)
{
}

void Obj_TalentAutoImportQuestion::set()
{
    {
        HtmlWidgetModel settings(QStringLiteral("autoImportSet"), nullptr);
        settings.execPage();
    }
    // Answered, whether the settings were saved or not.
    DataCenterOpt::instance()->setPersonalConfig(QStringLiteral("autoImportTips"), QStringLiteral("1"));
    close();
}
