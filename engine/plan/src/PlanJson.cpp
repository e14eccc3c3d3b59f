/*
 * Fetches single fields of a plan's line, throwing a Refused that names the field when it is
 * absent or of the wrong kind.
 */
#include "PlanJson.h"

#include <optional>
#include <utility>

namespace wendrix::planjson {

// The reference points into object, which must outlive it.
const json& field(const json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end())
        throw Refused{messages::planFieldMissing(name)};
    return *found;
}

bool flag(const json& object, const char* name) {
    const json& value = field(object, name);
    if (!value.is_boolean())
        throw Refused{messages::planFieldMissing(name)};
    return value.get<bool>();
}

// Going through textOf lets a base64 copy stand in for the text.
std::string textField(const json& object, const char* name) {
    std::optional<std::string> bytes = textOf(object, name);
    if (!bytes)
        throw Refused{messages::planFieldMissing(name)};
    return std::move(*bytes);
}

} // namespace wendrix::planjson
