// The credits menu: the About box and the hand-off of two web addresses to the browser.
#include "wendrix/ui/MainWindow.h"

#include "wendrix/web/Credits.h"
#include "wendrix/web/OpenInBrowser.h"

namespace wendrix::ui {

namespace {

// The hand-off's messages go to the window's own plain message box.
class DialogMessages : public web::MessageSink {
public:
    explicit DialogMessages(Dialogs& dialogs) : dialogs_(dialogs) {}
    void showMessage(std::string_view text) override {
        dialogs_.messageBox(std::string(text), Buttons::Ok);
    }

private:
    Dialogs& dialogs_;
};

} // namespace

void MainWindow::crClick(int index) {
    DialogMessages messages(*dialogs_);
    web::BrowserServices services{registry_, starter_, link_, messages};
    switch (index) {
    case 1:
        dialogs_->messageBox(web::aboutText(state_.lineBreak), Buttons::Ok);
        break;
    case 2:
        web::OpenInBrowser(web::downloadAddress(), services);
        break;
    case 3:
        web::OpenInBrowser(web::homePageAddress(), services);
        break;
    default: // the hidden "&Mail" item does nothing
        break;
    }
}

} // namespace wendrix::ui
