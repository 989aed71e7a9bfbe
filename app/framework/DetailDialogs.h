#pragma once
// The shared dialogs live with the resume pages now; this name stays for
// the files that still include it.
#include "pages/resumes/DetailDialogs.h"
