#include "wendrix/web/OpenInBrowser.h"

#include "wendrix/web/BrowserError.h"
#include "wendrix/web/CommandLine.h"
#include "wendrix/web/ReadRegString.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <exception>
#include <string>

namespace wendrix::web {
namespace {

constexpr std::string_view commandKey = "http\\shell\\open\\command";
constexpr std::string_view applicationKey = "http\\shell\\open\\ddeexec\\Application";
constexpr std::string_view topicKey = "http\\shell\\open\\ddeexec\\Topic";
constexpr std::int16_t lastRetry = 5;

// Qt's byte arrays change ASCII letters only, as the registry's names need.
std::string upperCased(const std::string& text) {
    return QByteArray::fromStdString(text).toUpper().toStdString();
}

// One hand-off: its steps run in order, and a step that fails because no server
// answered runs again after the retry rules allow it.
class HandOff {
public:
    HandOff(std::string_view address, BrowserServices& services)
        : address_(address), services_(services) {}

    void run() {
        std::size_t step = 0;
        while (step < steps.size()) {
            try {
                (this->*steps[step])();
                ++step;
            } catch (const BrowserError& error) {
                if (!mayRetry(error))
                    return reportFailure();
            } catch (const std::exception&) {
                return reportFailure();
            }
        }
    }

private:
    std::string read(std::string_view key) {
        return ReadRegString(services_.registry, hkeyClassesRoot, key, "");
    }
    void readCommand() { browserCommand_ = read(commandKey); }
    void buildTopic() {
        topic_ = upperCased(read(applicationKey));
        topic_ += '|';
        topic_ += read(topicKey);
    }
    void setTopic() { services_.link.setLinkTopic(topic_); }
    void setItem() { services_.link.setLinkItem(address_ + ",," + "-1"); }
    void openLink() { services_.link.setLinkMode(manualLinkMode); }
    void request() { services_.link.linkRequest(); }

    static constexpr std::array steps{&HandOff::readCommand, &HandOff::buildTopic,
                                      &HandOff::setTopic,    &HandOff::setItem,
                                      &HandOff::openLink,    &HandOff::request};

    // True when the failed step should run again. The first time no server answers the
    // browser is started; a browser that cannot be started ends the hand-off.
    bool mayRetry(const BrowserError& error) {
        if (error.number() != errorNoServerAnswered)
            return false;
        if (retryCount_ == 0) {
            if (!startBrowser())
                return false;
            retryCount_ = 1;
            return true;
        }
        if (retryCount_ <= lastRetry) {
            ++retryCount_;
            return true;
        }
        return false; // the retries are used up: reported like any other failure
    }

    bool startBrowser() {
        if (browserCommand_.empty())
            return false;
        try {
            services_.starter.start(browserCommand_, address_);
        } catch (const std::exception&) {
            return false;
        }
        addressHandedOver_ = holdsPlaceholder(browserCommand_);
        return true;
    }

    // A browser started with the address shows the page, whatever the link does after.
    void reportFailure() {
        if (!addressHandedOver_)
            services_.messages.showMessage(browserFailureMessage());
    }

    std::string address_;
    BrowserServices& services_;
    std::string browserCommand_;
    std::string topic_;
    std::int16_t retryCount_ = 0;
    bool addressHandedOver_ = false;
};

} // namespace

void OpenInBrowser(std::string_view address, BrowserServices& services) {
    HandOff(address, services).run();
}

} // namespace wendrix::web
