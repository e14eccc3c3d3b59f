/*
 * Decides by table how an attribute's value is read, given its name and its element. elementNamed
 * first reduces the tag's name to the few elements that matter, and attributeRole takes that
 * result to pick a row. The row gives both the role and, by its position, the bit that marks the
 * name as seen in a tag.
 */
#include "LinkAttributes.h"

#include <string_view>

namespace wendrix {

namespace {

struct LinkAttribute {
    std::string_view name;
    ValueRole role;
    Element element = Element::Other; // Other: on any element
};

// Names stand in lower case, as they are compared exactly. A name may have a row for each of
// several elements: for a <param>, "name" passes over the <meta> row and takes its own.
constexpr LinkAttribute linkAttributes[] = {
    {"href", ValueRole::Address},
    {"src", ValueRole::Address},
    {"srcset", ValueRole::Srcset},
    {"imagesrcset", ValueRole::Srcset},
    {"action", ValueRole::Address},
    {"formaction", ValueRole::Address},
    {"poster", ValueRole::Address},
    {"cite", ValueRole::Address},
    {"ping", ValueRole::SpacedList},
    {"longdesc", ValueRole::Address},
    {"usemap", ValueRole::Address},
    {"background", ValueRole::Address},
    {"manifest", ValueRole::Address},
    {"codebase", ValueRole::Address},
    {"archive", ValueRole::SpacedOrCommas},
    {"classid", ValueRole::Address},
    {"xlink:href", ValueRole::Address},
    {"data-src", ValueRole::Address},
    {"data-srcset", ValueRole::Srcset},
    {"data-lazy-src", ValueRole::Address},
    {"data-original", ValueRole::Address},
    {"style", ValueRole::Style},
    {"data", ValueRole::Address, Element::Object},
    {"content", ValueRole::MetaContent, Element::Meta},
    {"http-equiv", ValueRole::HttpEquiv, Element::Meta},
    {"name", ValueRole::MetaName, Element::Meta},
    {"property", ValueRole::MetaName, Element::Meta},
    {"value", ValueRole::ParamValue, Element::Param},
    {"name", ValueRole::ParamName, Element::Param},
    {"type", ValueRole::ScriptType, Element::Script},
};

// Row 1, "src", has the bit 1 << 1 = 2; a row 64 would shift past the 64 bits of nameBit.
static_assert(std::size(linkAttributes) <= 64, "a bit each in the names a tag has shown");

struct NamedElement {
    std::string_view name;
    Element element;
};

constexpr NamedElement namedElements[] = {
    {"meta", Element::Meta},     {"param", Element::Param}, {"object", Element::Object},
    {"script", Element::Script}, {"style", Element::Style},
};

} // namespace

Element elementNamed(const MarkupName& name) {
    for (const NamedElement& named : namedElements)
        if (name.whole && named.name == name.text)
            return named.element;
    return Element::Other;
}

AttributeRole attributeRole(Element element, const MarkupName& name, bool inScripts) {
    // A cut-off name might equal a listed one by its beginning alone, so it gets no role.
    if (!name.whole)
        return {};
    for (std::size_t row = 0; row < std::size(linkAttributes); ++row) {
        const LinkAttribute& attribute = linkAttributes[row];
        if (attribute.name == name.text &&
            (attribute.element == Element::Other || attribute.element == element))
            return {attribute.role, std::uint64_t{1} << row};
    }
    // The size test keeps a bare "on" from being a handler; "onx" is taken as one, known event or
    // not.
    if (inScripts && name.text.size() > 2 && name.text.starts_with("on"))
        return {ValueRole::Handler, 0};
    return {};
}

} // namespace wendrix
