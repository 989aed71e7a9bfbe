#pragma once
// Shared helpers of the launcher's source tree, one file per purpose; this
// header brings them all.

#include "launcher/zip/globalfun_files.h"
#include "launcher/zip/globalfun_format.h"
#include "launcher/zip/globalfun_geometry.h"
#include "launcher/zip/globalfun_media.h"
#include "launcher/zip/globalfun_network.h"
#include "launcher/zip/globalfun_text.h"
#include "launcher/zip/globalfun_time.h"
#include "launcher/zip/globalfun_uitypes.h"
