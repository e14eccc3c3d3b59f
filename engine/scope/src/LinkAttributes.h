#pragma once
// Which attributes hold addresses, and how their values are read; and those that decide,
// at the tag's end, whether a <meta>'s content, a <param>'s value or a <script>'s content
// holds one.

#include "wendrix/scope/HtmlTokenizer.h"

#include <cstdint>

namespace wendrix {

// The elements whose attributes or content are read apart from others.
enum class Element : std::uint8_t { Other, Meta, Param, Object, Script, Style };

Element elementNamed(const MarkupName& name);

enum class ValueRole : std::uint8_t {
    None,
    Address,        // the value is one address
    SpacedList,     // ping: addresses parted by blanks
    SpacedOrCommas, // archive: by blanks or commas
    Srcset,
    Style,       // CSS: its url(...)
    Handler,     // an event handler's script: its string literals
    MetaContent, // a <meta>'s content, an address if the tag's other attributes say so
    ParamValue,  // a <param>'s value, likewise
    HttpEquiv,   // from here on, the attributes that say so, read as short words
    MetaName,
    ParamName,
    ScriptType,
};

inline bool decidesTag(ValueRole role) {
    return role >= ValueRole::HttpEquiv;
}

// How a value is read: its role, and for a known attribute the bit of its name in the tag's
// names seen so far (the first of an attribute's name is the one a browser takes).
struct AttributeRole {
    ValueRole role = ValueRole::None;
    std::uint64_t nameBit = 0; // none for an event handler, whose names are not listed
};

AttributeRole attributeRole(Element element, const MarkupName& name, bool inScripts);

} // namespace wendrix
