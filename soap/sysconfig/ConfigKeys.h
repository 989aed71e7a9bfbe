#pragma once
// Which configuration entries of the system configuration service may
// become client settings. The answer is outside input: only the platform
// paths below are taken, so an answer can never change a service endpoint,
// the FTP account, the chat credentials, the client secret, the version,
// the update package's paths or the remembered login. The notice and e-mail switches are the user's own
// choice and are skipped; every other name is ignored.

#include <cstring>

namespace qk::sysconfig {

/// Names the configuration may set as settings of the same name.
inline constexpr const char* kSettableKeys[] = {
    "ftpFileServerPath",           // base path of the files on the file server
    "hr_pc_software_download_url", // download page for a major version
};

/// The notice and e-mail switches that the server also publishes; skipped.
inline constexpr const char* kClientSwitchKeys[] = {
    "posNotice",      "activeEmail",   "commonNotice",      "interviewNotice",   "favouritePosition", "registerEmail",
    "transferResume", "applyPosition", "recommendPosition", "outTransferResume", "subscribePosition",
};

namespace detail {
template <size_t N>
bool listed(const char* const (&keys)[N], const char* name)
{
    if (!name)
        return false;
    for (const char* key : keys)
        if (std::strcmp(key, name) == 0)
            return true;
    return false;
}
} // namespace detail

/// True when a configuration entry of this name may be written into the
/// settings (exact, case-sensitive match).
inline bool maySetSetting(const char* name)
{
    return detail::listed(kSettableKeys, name);
}

/// True for the notice and e-mail switches.
inline bool isClientSwitch(const char* name)
{
    return detail::listed(kClientSwitchKeys, name);
}

} // namespace qk::sysconfig
