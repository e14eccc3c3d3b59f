#pragma once
// Stand-ins for the services of the browser hand-off. Every call they receive goes into
// one shared log, so a test sees the order of calls across all four services.

#include "wendrix/web/BrowserError.h"
#include "wendrix/web/BrowserServices.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wendrix::web::testing {

using Log = std::vector<std::string>;

struct FakeValue {
    std::uint32_t type = regSz;
    std::string text;
    std::optional<std::uint32_t> reportedByteCount; // a store that miscounts
};

// Holds default values by key path under hkeyClassesRoot and keeps to the byte-count
// rules of a real registry.
class FakeRegistry : public Registry {
public:
    explicit FakeRegistry(Log& log) : log_(log) {}

    std::map<std::string, FakeValue, std::less<>> values;
    std::vector<std::uint32_t> accessMasks;
    int keysOpen = 0;

    KeyOpening openKey(RootHandle root, std::string_view path, std::uint32_t accessMask) override {
        log_.push_back("open " + std::string(path));
        accessMasks.push_back(accessMask);
        const auto found = values.find(path);
        if (root != hkeyClassesRoot || found == values.end())
            return {registryNotFound, 0};
        opened_.push_back(found->second);
        ++keysOpen;
        return {registrySuccess, opened_.size()};
    }

    ValueQuery queryValue(KeyHandle key, std::string_view valueName,
                          std::span<char> buffer) override {
        if (!valueName.empty())
            return {registryNotFound, 0, 0};
        const FakeValue& value = opened_.at(key - 1);
        const auto size = static_cast<std::uint32_t>(value.text.size() + 1);
        if (size > buffer.size())
            return {registryMoreData, value.type, size};
        std::ranges::copy(value.text, buffer.begin());
        buffer[value.text.size()] = '\0';
        return {registrySuccess, value.type, value.reportedByteCount.value_or(size)};
    }

    void closeKey(KeyHandle) override { --keysOpen; }

private:
    Log& log_;
    std::vector<FakeValue> opened_; // a snapshot per handle, as a real key would hold
};

class FakeStarter : public ProgramStarter {
public:
    explicit FakeStarter(Log& log) : log_(log) {}
    bool fails = false;

    void start(std::string_view commandLine, std::string_view address) override {
        log_.push_back("start " + std::string(commandLine) + " for " + std::string(address));
        if (fails)
            throw BrowserError(errorFileNotFound, "File not found");
    }

private:
    Log& log_;
};

// Fails its calls with the numbers queued for them, one number per call, then succeeds.
class FakeLink : public BrowserLink {
public:
    explicit FakeLink(Log& log) : log_(log) {}
    std::deque<std::uint32_t> modeErrors;
    std::deque<std::uint32_t> requestErrors;

    void setLinkTopic(std::string_view topic) override {
        log_.push_back("topic " + std::string(topic));
    }
    void setLinkItem(std::string_view item) override {
        log_.push_back("item " + std::string(item));
    }
    void setLinkMode(int mode) override {
        log_.push_back("mode " + std::to_string(mode));
        failIfQueued(modeErrors);
    }
    void linkRequest() override {
        log_.push_back("request");
        failIfQueued(requestErrors);
    }

private:
    static void failIfQueued(std::deque<std::uint32_t>& errors) {
        if (errors.empty())
            return;
        const std::uint32_t number = errors.front();
        errors.pop_front();
        throw BrowserError(number, "link failure " + std::to_string(number));
    }
    Log& log_;
};

class FakeMessages : public MessageSink {
public:
    explicit FakeMessages(Log& log) : log_(log) {}
    void showMessage(std::string_view text) override {
        log_.push_back("message " + std::string(text));
    }

private:
    Log& log_;
};

struct FakeServices {
    Log log;
    FakeRegistry registry{log};
    FakeStarter starter{log};
    FakeLink link{log};
    FakeMessages messages{log};
    BrowserServices services{registry, starter, link, messages};

    void registerBrowser(const std::string& command, const std::string& application,
                         const std::string& topic) {
        registry.values["http\\shell\\open\\command"] = {regSz, command, {}};
        registry.values["http\\shell\\open\\ddeexec\\Application"] = {regSz, application, {}};
        registry.values["http\\shell\\open\\ddeexec\\Topic"] = {regSz, topic, {}};
    }
};

// The number of the BrowserError that call throws; empty when it throws none.
inline std::optional<std::uint32_t> thrownNumber(const std::function<void()>& call) {
    try {
        call();
    } catch (const BrowserError& error) {
        return error.number();
    }
    return std::nullopt;
}

} // namespace wendrix::web::testing
