#pragma once
#include "convert/SocialRecords.h"

class Obj_Base;

// Opens a system message as its kind asks, for the system messages page and
// the work bench alike: recommendations, a friend's shares and the resumes
// that can be shared have their dialog or view; every other notice (a
// welcome, an exchange invitation, credits that arrived ...) is shown as it
// was sent. The opener marks the message read afterwards.
void openSystemMessage(Obj_Base* opener, const ReceiveMessageRecord& message);
