#pragma once

#include "wendrix/web/BrowserServices.h"

#include <string>

namespace wendrix::web {

// Holds the browser link with the desktop's URL opener: opening the link finds the
// opener (no server answered when there is none), and the request starts it detached
// with the address of the item, the text before its first comma, as its one argument.
class UrlOpenerLink : public BrowserLink {
public:
    // opener is a program name searched on PATH, or a path.
    explicit UrlOpenerLink(std::string opener = "xdg-open");

    // The opener serves every browser and topic alike: the topic is not needed.
    void setLinkTopic(std::string_view) override {}
    void setLinkItem(std::string_view item) override;
    void setLinkMode(int mode) override;
    void linkRequest() override;

private:
    std::string opener_;
    std::string item_;
    std::string openerPath_; // set while the link is open
};

} // namespace wendrix::web
