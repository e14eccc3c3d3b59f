/*
 * Answers registry-style open, query and close calls for the http keys from the default browser,
 * with no stored registry behind them. openKey works the value out at once through defaultValue
 * and keeps it under a new handle until closeKey drops it. queryValue reads that kept text, so a
 * change of default browser does not affect a key already open.
 */
#include "wendrix/web/DesktopRegistry.h"

#include "wendrix/web/DefaultBrowser.h"

#include <QByteArrayView>
#include <algorithm>
#include <optional>

namespace wendrix::web {
namespace {

// Registry key paths compare ASCII letters in either case.
bool sameKey(std::string_view a, std::string_view b) {
    return QByteArrayView(a).compare(QByteArrayView(b), Qt::CaseInsensitive) == 0;
}

std::optional<std::string> defaultValue(std::string_view path) {
    if (sameKey(path, "http\\shell\\open\\ddeexec\\Topic"))
        return "WWW_OpenURL";
    const bool command = sameKey(path, "http\\shell\\open\\command");
    if (!command && !sameKey(path, "http\\shell\\open\\ddeexec\\Application"))
        return std::nullopt;
    const std::optional<DefaultBrowser> browser = findDefaultBrowser();
    if (!browser)
        return std::nullopt;
    return command ? browser->commandLine : browser->name;
}

} // namespace

KeyOpening DesktopRegistry::openKey(RootHandle root, std::string_view path,
                                    std::uint32_t accessMask) {
    // One bit outside keyReadAccess refuses the request, whatever the path.
    if ((accessMask & ~keyReadAccess) != 0)
        return {registryAccessDenied, 0};
    std::optional<std::string> value;
    if (root == hkeyClassesRoot)
        value = defaultValue(path);
    // Having no default browser looks to the caller just like an absent key.
    if (!value)
        return {registryNotFound, 0};
    const KeyHandle key = nextKey_++;
    openKeys_.emplace(key, std::move(*value));
    return {registrySuccess, key};
}

ValueQuery DesktopRegistry::queryValue(KeyHandle key, std::string_view valueName,
                                       std::span<char> buffer) {
    const auto open = openKeys_.find(key);
    if (open == openKeys_.end())
        return {registryInvalidHandle, 0, 0};
    // A key holds only its unnamed default value.
    if (!valueName.empty())
        return {registryNotFound, 0, 0};
    const std::string& text = open->second;
    // The count includes the terminating zero: "WWW_OpenURL" has 11 characters and needs 12 bytes.
    // A smaller buffer is left untouched and the needed size is returned.
    const auto byteCount = static_cast<std::uint32_t>(text.size() + 1);
    if (byteCount > buffer.size())
        return {registryMoreData, regSz, byteCount};
    std::ranges::copy(text, buffer.begin());
    buffer[text.size()] = '\0';
    return {registrySuccess, regSz, byteCount};
}

void DesktopRegistry::closeKey(KeyHandle key) {
    openKeys_.erase(key);
}

} // namespace wendrix::web
