#include "wendrix/scope/LinkPlaces.h"
#include "wendrix/text/Text.h"

#include <string>

namespace wendrix {

namespace {

std::string limitText(std::size_t bytes) {
    constexpr std::size_t kibibyte = 1024;
    constexpr std::size_t mebibyte = kibibyte * kibibyte;
    if (bytes >= mebibyte)
        // TRANSLATORS: an amount of memory, %1 a whole number of mebibytes.
        return text::fill(text::tr("%1 MiB"), {std::to_string(bytes / mebibyte)});
    // TRANSLATORS: an amount of memory, %1 a whole number of kibibytes.
    return text::fill(text::tr("%1 KiB"), {std::to_string((bytes + kibibyte - 1) / kibibyte)});
}

} // namespace

LinkPlacesTooMany::LinkPlacesTooMany(std::size_t memoryLimit)
    // TRANSLATORS: %1 is an amount of memory ("64 MiB").
    : std::runtime_error(text::fill(text::tr("the page holds more link places than fit in %1, "
                                             "the memory a page's link places may take"),
                                    {limitText(memoryLimit)})),
      memoryLimit_(memoryLimit) {}

} // namespace wendrix
