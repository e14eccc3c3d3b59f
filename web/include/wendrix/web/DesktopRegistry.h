#pragma once

#include "wendrix/web/BrowserServices.h"

#include <map>
#include <string>

namespace wendrix::web {

// A read-only registry that answers, under hkeyClassesRoot, the three keys of the
// browser hand-off from the desktop's own settings (findDefaultBrowser), as REG_SZ
// default values: "http\shell\open\command" the browser's command line,
// "http\shell\open\ddeexec\Application" its name, "http\shell\open\ddeexec\Topic"
// "WWW_OpenURL". Key paths match without regard to case; every other key is missing,
// and an access mask asking for more than keyReadAccess is refused.
class DesktopRegistry : public Registry {
public:
    KeyOpening openKey(RootHandle root, std::string_view path, std::uint32_t accessMask) override;
    ValueQuery queryValue(KeyHandle key, std::string_view valueName,
                          std::span<char> buffer) override;
    void closeKey(KeyHandle key) override;

private:
    std::map<KeyHandle, std::string> openKeys_; // each key's default value, read at its opening
    KeyHandle nextKey_ = 1;
};

} // namespace wendrix::web
