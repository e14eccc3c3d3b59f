/*
 * Turns the tokens of a page into link places in a shared PlaceList. An attribute's name picks a
 * role, the role picks the reader that gets the value's units, and the value's end either adds a
 * place at once or keeps what the tag has to settle. The tag's end settles it and picks the
 * scanner for the content that follows. One UnitReader serves values and content in turn, so it is
 * started anew before each.
 */
#include "PlaceFinder.h"

#include <algorithm>

namespace wendrix {

PlaceFinder::PlaceFinder(const LinkScanOptions& options, PlaceList& places)
    : inScripts_(options.inScripts), places_(places), reader_(options.encoding), words_(places),
      srcset_(places), css_(places), script_(places) {}

// No start tag comes before a style sheet's bytes, so what tagEnd would set up for a <style> is
// set up here.
void PlaceFinder::startStyleSheet() {
    content_ = ContentReader::Css;
    reader_.start(false);
    css_.start();
}

void PlaceFinder::startTag(const MarkupName& name, std::uint64_t /*start*/) {
    inTag_ = true;
    // The list's size now is what tagDropped cuts back to.
    placesBeforeTag_ = places_.size();
    element_ = elementNamed(name);
    role_ = ValueRole::None;
    namesSeen_ = 0;
    handlerCount_ = 0;
    metaContent_ = refreshAddress_ = paramValue_ = {};
    refreshes_ = addressProperty_ = paramAddress_ = false;
    // A <script> without a type attribute counts as one that runs.
    scriptRuns_ = true;
}

void PlaceFinder::attributeName(const MarkupName& name) {
    const AttributeRole found = attributeRole(element_, name, inScripts_);
    // Of attributes repeated in a tag the first counts; a later one gets the role None, so its
    // value is passed over. Handlers are told apart by their names' hashes, the others by their
    // bit.
    const bool first = found.role == ValueRole::Handler ? firstHandlerNamed(name)
                                                        : (namesSeen_ & found.nameBit) == 0;
    namesSeen_ |= found.nameBit;
    role_ = first ? found.role : ValueRole::None;
    reader_.start(true);
    word_.clear();
    words_.partAtCommas(role_ == ValueRole::SpacedOrCommas);
    withValueReader([](auto& reader) { reader.start(); });
}

// The event handlers seen in this tag, by a hash of their names; past the few kept, a later
// one of the same name is read as well, which only a tag of many handlers can meet.
bool PlaceFinder::firstHandlerNamed(const MarkupName& name) {
    std::uint64_t hash = 14695981039346656037ULL; // FNV-1a
    for (const char c : name.text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    // Only the slots filled in this tag are searched; hashes of an earlier tag may still lie
    // beyond them.
    auto* const end = handlersSeen_.begin() + static_cast<std::ptrdiff_t>(handlerCount_);
    if (std::find(handlersSeen_.begin(), end, hash) != end)
        return false;
    if (handlerCount_ < handlersSeen_.size())
        handlersSeen_[handlerCount_++] = hash;
    return true;
}

// The reader of the value being read, handed to visit.
template <typename Visit> void PlaceFinder::withValueReader(Visit visit) {
    switch (role_) {
    case ValueRole::Address:
    case ValueRole::ParamValue:
        visit(trimmed_);
        return;
    case ValueRole::SpacedList:
    case ValueRole::SpacedOrCommas:
        visit(words_);
        return;
    case ValueRole::Srcset:
        visit(srcset_);
        return;
    case ValueRole::Style:
        visit(css_);
        return;
    case ValueRole::Handler:
        visit(script_);
        return;
    case ValueRole::MetaContent: {
        // Holds only references, so a new one for each piece of a value loses nothing: the
        // progress is kept in trimmed_ and refreshUrl_.
        MetaContentReader both{trimmed_, refreshUrl_};
        visit(both);
        return;
    }
    default: // none, or a deciding word, read as it is written
        return;
    }
}

void PlaceFinder::attributeValue(std::string_view bytes, std::uint64_t offset) {
    if (decidesTag(role_)) {
        word_.append(bytes);
        return;
    }
    withValueReader([&](auto& reader) { reader_.feed(bytes, offset, reader); });
}

void PlaceFinder::attributeEnd(std::uint64_t /*offset*/) {
    withValueReader([&](auto& reader) {
        reader_.finish(reader);
        reader.finish();
    });
    switch (role_) {
    case ValueRole::Address:
        places_.add(trimmed_.place().start, trimmed_.place().end);
        break;
    // Only kept here, since the http-equiv or name that decides about it may come later in the
    // tag.
    case ValueRole::MetaContent:
        metaContent_ = trimmed_.place();
        refreshAddress_ = refreshUrl_.place();
        break;
    case ValueRole::ParamValue:
        paramValue_ = trimmed_.place();
        break;
    default:
        decide(role_);
        break;
    }
    role_ = ValueRole::None;
}

void PlaceFinder::decide(ValueRole role) {
    switch (role) {
    case ValueRole::HttpEquiv:
        refreshes_ = namesRefresh(word_);
        break;
    case ValueRole::MetaName:
        // A match stays once found: a later value of this role that names no address property does
        // not undo it.
        addressProperty_ = addressProperty_ || namesAddressProperty(word_);
        break;
    case ValueRole::ParamName:
        paramAddress_ = namesParamAddress(word_);
        break;
    case ValueRole::ScriptType:
        scriptRuns_ = namesScriptOrJson(word_);
        break;
    default: // a value read by its reader
        break;
    }
}

void PlaceFinder::tagEnd(bool /*selfClosing*/, std::uint64_t /*end*/) {
    // startTag alone sets inTag_.
    if (!inTag_) // an end tag's
        return;
    settleTag();
    content_ = element_ == Element::Style                                 ? ContentReader::Css
               : element_ == Element::Script && inScripts_ && scriptRuns_ ? ContentReader::Script
                                                                          : ContentReader::None;
    reader_.start(false);
    css_.start();
    script_.start();
}

// The places that the tag's other attributes decide, now that all of them are read.
void PlaceFinder::settleTag() {
    inTag_ = false;
    // A refresh goes first: if both hold, only the address inside the content is a place, not the
    // whole content. Later attributes of the tag may have added places by now, so addEarlier puts
    // this one in by its start.
    if (element_ == Element::Meta && (refreshes_ || addressProperty_))
        places_.addEarlier(refreshes_ ? refreshAddress_ : metaContent_);
    if (element_ == Element::Param && paramAddress_)
        places_.addEarlier(paramValue_);
}

void PlaceFinder::tagDropped(std::uint64_t /*start*/) {
    // Takes back what the tag's attributes added. The values kept for settleTag need no undoing,
    // as they are not in the list yet.
    if (inTag_)
        places_.dropFrom(placesBeforeTag_);
    inTag_ = false;
}

void PlaceFinder::content(std::string_view bytes, std::uint64_t offset) {
    if (content_ == ContentReader::Css)
        reader_.feed(bytes, offset, css_);
    else if (content_ == ContentReader::Script)
        reader_.feed(bytes, offset, script_);
}

void PlaceFinder::contentEnd(std::uint64_t /*offset*/) {
    if (content_ == ContentReader::Css)
        css_.finish();
    else if (content_ == ContentReader::Script)
        script_.finish();
    // Text after the element goes to no scanner until another tag's end chooses one.
    content_ = ContentReader::None;
}

} // namespace wendrix
