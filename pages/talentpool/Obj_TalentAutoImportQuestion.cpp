/*
 * Stores that the question was answered: set() runs the settings page to its end, then writes "1"
 * under autoImportTips and closes.
 */
#include "pages/talentpool/Obj_TalentAutoImportQuestion.h"

#include "app/framework/HtmlWidgetModel.h"
#include "data/center/DataCenterOpt.h"
#include "pages/talentpool/Obj_AutoImportSet.h"

const Obj_TalentAutoImportQuestion::Contract Obj_TalentAutoImportQuestion::contract;

Obj_TalentAutoImportQuestion::Obj_TalentAutoImportQuestion() : Obj_Base(contract, nullptr) {}

void Obj_TalentAutoImportQuestion::set()
{
    {
        // The inner block destroys the settings dialog before this page closes.
        PageDialog<Obj_AutoImportSet> settings;
        settings.execPage();
    }
    // Answered, whether the settings were saved or not.
    DataCenterOpt::instance()->setPersonalConfig(QStringLiteral("autoImportTips"), QStringLiteral("1"));
    close();
}
