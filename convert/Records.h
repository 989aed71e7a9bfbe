#pragma once
// Every record of the client.

#include "convert/AccountRecords.h"
#include "convert/LoginUserRecord.h"
#include "convert/OtherRecords.h"
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "convert/SocialRecords.h"
