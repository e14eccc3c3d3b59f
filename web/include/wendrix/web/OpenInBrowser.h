#pragma once

#include "wendrix/text/Text.h"
#include "wendrix/web/BrowserServices.h"

#include <string_view>

namespace wendrix::web {

inline const char* browserFailureMessage() {
    return text::tr("Fatal error while communicating to browser");
}

// Hands address to the registered web browser through the link, starting the browser
// once when no server answers and retrying, seven attempts at most. Reports a failure
// itself, once, with browserFailureMessage, unless the browser was started with the
// address (its command line gives it a place), which then shows the page however the link
// fares; never throws a BrowserError.
void OpenInBrowser(std::string_view address, BrowserServices& services);

} // namespace wendrix::web
