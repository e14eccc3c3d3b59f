#pragma once
// The tokenizer's tokens to link places: each attribute's value to the reader its name calls
// for, the decisions of a <meta>, <param> or <script> at its tag's end, and the content of
// <script> and <style> elements to their scanners.

#include "AddressLists.h"
#include "CssScanner.h"
#include "LinkAttributes.h"
#include "PlaceList.h"
#include "RefreshUrl.h"
#include "ScriptScanner.h"
#include "TagDecisions.h"
#include "Units.h"
#include "wendrix/scope/HtmlTokenizer.h"
#include "wendrix/scope/LinkPlaces.h"

#include <array>

namespace wendrix {

class PlaceFinder : public TokenSink {
public:
    PlaceFinder(const LinkScanOptions& options, PlaceList& places);

    // The whole page is a style sheet: its bytes come as content.
    void startStyleSheet();

    void startTag(const MarkupName& name, std::uint64_t start) override;
    void attributeName(const MarkupName& name) override;
    void attributeValue(std::string_view bytes, std::uint64_t offset) override;
    void attributeEnd(std::uint64_t offset) override;
    void tagEnd(bool selfClosing, std::uint64_t end) override;
    void tagDropped(std::uint64_t start) override;
    void content(std::string_view bytes, std::uint64_t offset) override;
    void contentEnd(std::uint64_t offset) override;

private:
    // A <meta>'s content is read both ways until its tag says which it is.
    struct MetaContentReader {
        TrimmedValue& whole;
        RefreshUrl& refresh;
        void start() {
            whole.start();
            refresh.start();
        }
        void read(const Unit& unit) {
            whole.read(unit);
            refresh.read(unit);
        }
        void finish() {}
    };
    template <typename Visit> void withValueReader(Visit visit);
    bool firstHandlerNamed(const MarkupName& name);
    void decide(ValueRole role);
    void settleTag();

    bool inScripts_;
    PlaceList& places_;
    UnitReader reader_;
    TrimmedValue trimmed_;
    WordList words_;
    SrcsetList srcset_;
    RefreshUrl refreshUrl_;
    CssScanner css_;
    ScriptScanner script_;
    ShortValue word_;

    // The start tag being read.
    bool inTag_ = false;
    std::size_t placesBeforeTag_ = 0; // dropped with the tag if the page ends inside it
    Element element_ = Element::Other;
    ValueRole role_ = ValueRole::None;
    std::uint64_t namesSeen_ = 0;
    std::array<std::uint64_t, 16> handlersSeen_{}; // hashes of event handlers' names
    std::size_t handlerCount_ = 0;
    PlaceRange metaContent_;
    PlaceRange refreshAddress_;
    PlaceRange paramValue_;
    bool refreshes_ = false;
    bool addressProperty_ = false;
    bool paramAddress_ = false;
    bool scriptRuns_ = true;

    // What reads the content of the element whose start tag came last.
    enum class ContentReader : std::uint8_t { None, Css, Script };
    ContentReader content_ = ContentReader::None;
};

} // namespace wendrix
