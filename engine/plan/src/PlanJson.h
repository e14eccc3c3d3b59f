#pragma once
// A plan's line read field by field, each of its kind: what a line lacks is thrown as a
// Refused, to the loop that knows the line's number.

#include "wendrix/plan/JsonText.h"
#include "wendrix/seam/PlanMessages.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

namespace wendrix::planjson {

using json = nlohmann::ordered_json;

struct Refused {
    std::string reason;
};

const json& field(const json& object, const char* name);
bool flag(const json& object, const char* name);
std::string textField(const json& object, const char* name);

// A whole number that fits Number: JSON reads one without a sign as unsigned.
template <typename Number> Number count(const json& object, const char* name) {
    const json& value = field(object, name);
    const bool fits =
        std::is_unsigned_v<Number>
            ? value.is_number_unsigned()
            : value.is_number_integer() &&
                  (!value.is_number_unsigned() ||
                   value.get<std::uint64_t>() <=
                       static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    if (!fits)
        throw Refused{messages::planFieldMissing(name)};
    return value.get<Number>();
}

} // namespace wendrix::planjson
