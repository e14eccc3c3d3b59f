/*
 * Offers the browser link's interface by running an opener program with the address. setLinkMode
 * must find the opener before linkRequest can start it, and the item must be set by then too.
 */
#include "wendrix/web/UrlOpenerLink.h"

#include "wendrix/web/BrowserError.h"
#include "wendrix/web/DetachedStarter.h"
#include "wendrix/web/ProgramPath.h"

#include <utility>

namespace wendrix::web {
namespace {

constexpr int noLinkMode = 0;

BrowserError refused(const std::string& why) {
    return BrowserError(errorLinkRefused, "The browser link refused the request: " + why);
}

} // namespace

UrlOpenerLink::UrlOpenerLink(std::string opener) : opener_(std::move(opener)) {}

void UrlOpenerLink::setLinkItem(std::string_view item) {
    item_ = item;
}

void UrlOpenerLink::setLinkMode(int mode) {
    // Clearing first means a failed or zero mode leaves the link closed.
    openerPath_.clear();
    if (mode == noLinkMode)
        return;
    if (mode != manualLinkMode)
        throw refused("only the manual link mode is offered");
    const std::optional<std::string> path = findProgram(opener_);
    // HandOff retries on this error number alone; a refused request ends its run.
    if (!path)
        throw BrowserError(errorNoServerAnswered,
                           "No foreign application responded to a DDE initiate");
    openerPath_ = *path;
}

void UrlOpenerLink::linkRequest() {
    if (openerPath_.empty())
        throw refused("the link is not open");
    // The address ends at the first comma: "page,,-1" gives "page".
    const std::string address = item_.substr(0, item_.find(','));
    if (address.empty())
        throw refused("the item holds no address");
    try {
        startDetached({openerPath_, address});
    } catch (const BrowserError& error) {
        throw refused(error.what());
    }
}

} // namespace wendrix::web
