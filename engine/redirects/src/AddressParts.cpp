/*
 * Works on the characters of an address as written, decoding nothing, and the views it returns
 * point into the caller's text, which must outlive them.
 */
#include "AddressParts.h"

#include "MapLines.h"

namespace wendrix {

bool isRootPath(std::string_view address) {
    return address.starts_with('/') && !address.starts_with("//");
}

bool isWholeAddress(std::string_view address) {
    return sameWord(address.substr(0, 7), "http://") || sameWord(address.substr(0, 8), "https://");
}

std::string_view pathPart(std::string_view address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos)
        return address;
    const std::size_t path = address.find('/', scheme + 3);
    return path == std::string_view::npos ? std::string_view() : address.substr(path);
}

bool hasNetlifyPlaceholder(std::string_view address) {
    const std::string_view path = pathPart(address);
    return path.find('*') != std::string_view::npos || path.find("/:") != std::string_view::npos;
}

std::size_t segmentCount(std::string_view address) {
    std::size_t segments = 0;
    const std::string_view path = pathPart(address);
    // Counts the starts of segments, so "/blog//x/" has 2.
    for (std::size_t i = 0; i < path.size(); ++i)
        if (path[i] != '/' && (i == 0 || path[i - 1] == '/'))
            ++segments;
    return segments;
}

std::string_view withoutTrailingSlash(std::string_view address) {
    if (address.ends_with('/'))
        address.remove_suffix(1);
    return address;
}

std::string trailingSlashTwin(std::string_view path) {
    // Without this case "/" would lose its only slash and become empty.
    if (path == "/")
        return std::string(path);
    if (path.ends_with('/'))
        return std::string(path.substr(0, path.size() - 1));
    return std::string(path).append("/");
}

} // namespace wendrix
