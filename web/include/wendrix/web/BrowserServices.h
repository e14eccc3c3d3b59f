#pragma once
// The browser hand-off reaches the registry, program start, the browser link and the
// message box only through these interfaces, so that tests can stand in for each one.

#include <cstdint>
#include <span>
#include <string_view>

namespace wendrix::web {

using RootHandle = std::uint32_t;
using KeyHandle = std::uint64_t;
using RegistryStatus = long;

inline constexpr RootHandle hkeyClassesRoot = 0x80000000;
// Query-value, enumerate, notify and read-control: reading only.
inline constexpr std::uint32_t keyReadAccess = 0x20019;

inline constexpr std::uint32_t regSz = 1;       // a zero-terminated string
inline constexpr std::uint32_t regExpandSz = 2; // a string with %VARIABLES% to expand

inline constexpr RegistryStatus registrySuccess = 0;
inline constexpr RegistryStatus registryNotFound = 2;
inline constexpr RegistryStatus registryAccessDenied = 5;
inline constexpr RegistryStatus registryInvalidHandle = 6;
inline constexpr RegistryStatus registryMoreData = 234;

struct KeyOpening {
    RegistryStatus status = registryNotFound;
    KeyHandle key = 0; // valid only when status is registrySuccess
};

struct ValueQuery {
    RegistryStatus status = registryNotFound;
    std::uint32_t type = 0;
    std::uint32_t byteCount = 0;
};

class Registry {
public:
    virtual ~Registry() = default;
    virtual KeyOpening openKey(RootHandle root, std::string_view path,
                               std::uint32_t accessMask) = 0;
    // The byte count on entry is buffer.size(). On success the value's bytes are in
    // buffer and byteCount counts them, a string's terminating zero included; a value
    // that does not fit fails (registryMoreData) and byteCount tells its size.
    virtual ValueQuery queryValue(KeyHandle key, std::string_view valueName,
                                  std::span<char> buffer) = 0;
    virtual void closeKey(KeyHandle key) = 0;
};

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts the command line as a new process with a normal window and returns at once.
    // Its placeholder, if it has one, receives address as a single argument; without
    // one the command starts as it stands. Throws when it cannot be started.
    virtual void start(std::string_view commandLine, std::string_view address) = 0;
};

inline constexpr int manualLinkMode = 2;

// The DDE-like link of the hidden text box DDEText.
class BrowserLink {
public:
    virtual ~BrowserLink() = default;
    // "APPLICATION|topic".
    virtual void setLinkTopic(std::string_view topic) = 0;
    virtual void setLinkItem(std::string_view item) = 0;
    // manualLinkMode opens the conversation; throws errorNoServerAnswered when no server
    // answered, any other failure with another number.
    virtual void setLinkMode(int mode) = 0;
    // Asks the server once for the link item; failures never carry errorNoServerAnswered.
    virtual void linkRequest() = 0;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // A plain message box: no title of the program's own, OK alone, no icon.
    virtual void showMessage(std::string_view text) = 0;
};

// The window builds one from DesktopRegistry, DetachedStarter, UrlOpenerLink and its own
// message box, and passes it to OpenInBrowser. Failures are raised as BrowserError.
struct BrowserServices {
    Registry& registry;
    ProgramStarter& starter;
    BrowserLink& link;
    MessageSink& messages;
};

} // namespace wendrix::web
