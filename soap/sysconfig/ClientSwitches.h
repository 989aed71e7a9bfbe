#pragma once
// The configuration entries that the system configuration service may write
// into the client's settings: the notice and e-mail switches. Any other name
// in an answer is ignored, so a configuration answer can never change an
// endpoint, the FTP account, the client secret or the version.

#include <cstring>

namespace qk::sysconfig {

inline constexpr const char *kClientSwitchKeys[] = {
    "posNotice",      "activeEmail",       "commonNotice",  "interviewNotice",
    "favouritePosition", "registerEmail",  "transferResume", "applyPosition",
    "recommendPosition", "outTransferResume", "subscribePosition",
};

/// True when a configuration entry of this name may become a setting.
inline bool isClientSwitchKey(const char *name)
{
    if (!name)
        return false;
    for (const char *key : kClientSwitchKeys)
        if (std::strcmp(key, name) == 0)
            return true;
    return false;
}

} // namespace qk::sysconfig
