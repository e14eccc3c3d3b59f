#include "wendrix/web/ReadRegString.h"

#include "wendrix/web/BrowserError.h"

#include <algorithm>
#include <array>

namespace wendrix::web {
namespace {

// Closes the key on every way out, the thrown error included.
class OpenKey {
public:
    OpenKey(Registry& registry, KeyHandle key) : registry_(registry), key_(key) {}
    ~OpenKey() { registry_.closeKey(key_); }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

private:
    Registry& registry_;
    KeyHandle key_;
};

} // namespace

std::string ReadRegString(Registry& registry, RootHandle root, std::string_view keyPath,
                          std::string_view valueName) {
    const KeyOpening opening = registry.openKey(root, keyPath, keyReadAccess);
    if (opening.status != registrySuccess)
        return {};
    const OpenKey openKey(registry, opening.key);

    std::array<char, 256> buffer{};
    const ValueQuery query = registry.queryValue(opening.key, valueName, buffer);
    if (query.status != registrySuccess || query.type != regSz)
        return {};
    // A string's count includes its terminating zero, so 0 leaves a length of -1.
    if (query.byteCount == 0)
        throw BrowserError(errorInvalidArgument, "Invalid procedure call or argument");
    const std::size_t length = std::min<std::size_t>(query.byteCount - 1, buffer.size());
    return std::string(buffer.data(), length);
}

} // namespace wendrix::web
