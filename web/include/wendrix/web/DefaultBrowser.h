#pragma once

#include <optional>
#include <string>

namespace wendrix::web {

struct DefaultBrowser {
    std::string commandLine; // may hold a placeholder for the address
    std::string name;        // the desktop entry's id without ".desktop", or the program's name
};

// The user's web browser: the first entry of the ':'-separated BROWSER variable when it
// is set, the address after its arguments unless the entry gives it a place (%s); else the XDG
// default handler of x-scheme-handler/http, the first installed one named by the mimeapps.list
// files in the XDG order, with its desktop entry's Exec line. Looked up afresh on every call; empty
// when there is none.
std::optional<DefaultBrowser> findDefaultBrowser();

} // namespace wendrix::web
