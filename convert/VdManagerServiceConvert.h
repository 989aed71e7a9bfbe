#pragma once
// The assessment service's conversion: the company's ability models.

#include "VdManagerServiceH.h"
#include "convert/ConversionInstance.h"
#include "convert/RecruitmentConvert.h"

QK_TO_RECORD_INSTANCE(VdManagerService, convertAbilityModelVoToRecord, AbilityModelRecord, ns3__AbilityModelVo)
