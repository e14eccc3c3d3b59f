#pragma once
// The texts of redirect maps: why a map is refused, why a rule of one is left out, and the
// comments of server rules written from one.

#include "wendrix/seam/Messages.h"

namespace wendrix::messages {

// A map refused at one of its lines: the file, the line, why (one of those below).
inline std::string mapLineRefused(const std::string& origin, std::int64_t line,
                                  const std::string& why) {
    return badPairsLine(textPlace(origin, line), why);
}
// A rule of a map that is not taken, listed before the run; why says what it is.
inline std::string mapLineLeftOut(const std::string& origin, std::int64_t line,
                                  const std::string& why) {
    return textPlace(origin, line) +
           text::fill(text::tr("left out: %1 (--strict refuses such a map)"), {why});
}
inline std::string mapFormatUnknown(const std::string& name, const std::string& names) {
    return text::fill(text::tr("--map-format takes %2, not %1. Nothing was changed."),
                      {name, names});
}
// A strict reading takes every rule of the map or none.
inline std::string mapStrictLeftOut(const std::string& origin, std::int64_t line,
                                    const std::string& why) {
    return textPlace(origin, line) +
           text::fill(text::tr("%1, and a strict reading takes every rule or none. Nothing was "
                               "changed."),
                      {why});
}
// No format reads the whole map; %2 is the format that read the furthest.
inline std::string mapFormatUnclear(const std::string& origin, const std::string& format,
                                    std::int64_t line, const std::string& why,
                                    const std::string& formats) {
    return text::fill(text::tr("No one format reads every line of %1: read as %2, it stops at "
                               "line %3: %4. Give its format with --map-format (%5). Nothing was "
                               "changed."),
                      {origin, format, std::to_string(line), why, formats});
}
inline std::string mapFormatAmbiguous(const std::string& origin, const std::string& formats) {
    return text::fill(text::tr("%1 can be read as %2 alike: give its format with --map-format. "
                               "Nothing was changed."),
                      {origin, formats});
}

// Why a side of a rule is no address a map holds; the reasons of addresses (white space, a
// quote) are those of AddressMessages.h.
inline std::string mapSideRefused(const std::string& side, const std::string& reason) {
    return text::fill(text::tr("%1 is no address a map holds: %2"), {shownText(side), reason});
}
inline const char* mapSideEmpty() {
    return text::tr("an address of the rule is empty");
}
inline const char* mapSideWithSyntax() {
    return text::tr("it holds \";\", \"{\", \"}\" or \"$\"");
}
inline const char* mapSideNotUtf8() {
    return text::tr("it is not valid UTF-8");
}

// Why a line of a map cannot be read at all.
inline const char* mapQuoteNotClosed() {
    return text::tr("a quote is not closed");
}
inline std::string mapWrongWords(const std::string& directive) {
    return text::fill(text::tr("%1 is not followed by the words it takes"), {directive});
}
inline const char* mapBlockNotClosed() {
    return text::tr("a \"{\" is not closed by the end of the map");
}
inline const char* mapStrayClose() {
    return text::tr("a \"}\" closes no \"{\"");
}
inline const char* mapStatementNotEnded() {
    return text::tr("a statement is not ended by \";\"");
}
inline const char* mapTextAfterQuote() {
    return text::tr("the text goes on right after a closing quote");
}
inline std::string mapFieldCount(std::int64_t fields) {
    return text::fill(
        text::trn("%1 field where two are due", "%1 fields where two are due", fields),
        {std::to_string(fields)});
}
inline const char* mapNoOldAddress() {
    return text::tr("the rule begins with no address (a path from \"/\", or one with a scheme)");
}
inline const char* mapNoNewAddress() {
    return text::tr("the rule has no new address");
}
inline std::string mapNotAStatus(const std::string& word) {
    return text::fill(text::tr("%1 is neither a status nor a condition (Name=value)"),
                      {shownText(word)});
}

// Why a rule that was read is left out of the map, listed to the user.
inline const char* leftOutRegex() {
    return text::tr("a regular expression, not one path");
}
inline const char* leftOutRewrite() {
    return text::tr("a rewrite inside the server, not a redirect");
}
inline std::string leftOutStatus(const std::string& status) {
    return text::fill(text::tr("status %1 is not a redirect"), {shownText(status)});
}
inline const char* leftOutNoNewAddress() {
    return text::tr("a redirect without a new address");
}
inline const char* leftOutVariables() {
    return text::tr("the new address is made from the request (\"$\" or \"%\" variables)");
}
inline const char* leftOutConditions() {
    return text::tr("it holds only under the RewriteCond lines before it");
}
inline std::string leftOutSection(const std::string& section) {
    return text::fill(text::tr("inside %1, which holds for some requests only"),
                      {shownText(section)});
}
inline const char* leftOutQueryCondition() {
    return text::tr("it holds for some query parameters only");
}
inline std::string leftOutVisitorCondition(const std::string& condition) {
    return text::fill(text::tr("it holds for some visitors only (%1)"), {shownText(condition)});
}
inline const char* leftOutPlaceholders() {
    return text::tr("a splat or placeholder other than OLD/* to NEW/:splat");
}
inline const char* leftOutWholeServer() {
    return text::tr("outside any location, it sends every path to one address");
}
inline std::string leftOutUnknown(const std::string& format) {
    return text::fill(text::tr("not a rule of %1 that names a redirect"), {format});
}

// Server rules written from a map: the comment in place of an entry that cannot be written,
// and the refusal of an entry that no rule should hold.
inline const char* ruleHostOld() {
    return text::tr("left out, as the old address names a host, and these rules take paths");
}
inline const char* ruleExactInTable() {
    return text::tr("left out, as this format holds no exact addresses");
}
inline const char* ruleNetlifyPattern() {
    return text::tr("left out, as Netlify would read its \"*\" or \":\" as a pattern");
}
inline std::string ruleSideRefused(const std::string& side, const std::string& reason) {
    return text::fill(text::tr("%1 cannot be written into server rules: %2. Nothing was written."),
                      {shownText(side), reason});
}

// The file of server rules a run writes from its map once its pages are done.
inline const char* rulesWithoutMap() {
    return text::tr("redirect rules are written from a redirect map: they need address mode and "
                    "pairs from a file. Nothing was changed.");
}
inline std::string rulesFormatRefused(const std::string& why) {
    return text::fill(text::tr("the redirect rules cannot be written: %1. Nothing was changed."),
                      {why});
}
// reason: the system's description, or one of those below.
inline std::string rulesTargetRefused(const std::string& file, const std::string& reason) {
    return text::fill(
        text::tr("the redirect rules cannot be written to %1: %2. Nothing was changed."),
        {shownText(file), reason});
}
inline const char* rulesTargetNotYours() {
    return text::tr("it is another user's file, and is never written over");
}
inline const char* rulesTargetNoFile() {
    return text::tr("something other than a file stands there");
}
inline std::string rulesNotWritten(const std::string& file) {
    return text::fill(text::tr("the redirect rules were not written to %1: "), {shownText(file)});
}
inline std::string rulesNotWrittenStopped(const std::string& file) {
    return text::fill(text::tr("the run was stopped, so the redirect rules were not written to %1"),
                      {shownText(file)});
}
inline std::string rulesWritten(const std::string& file) {
    return text::fill(text::tr("the redirect rules were written to %1, and undo takes them back "
                               "with the run"),
                      {shownText(file)});
}
inline std::string rulesWrittenOutside(const std::string& file, const std::string& start) {
    return text::fill(text::tr("the redirect rules were written to %1, outside the run's start %2: "
                               "undo leaves them as they are"),
                      {shownText(file), shownText(start)});
}
inline std::string rulesWrittenNoUndo(const std::string& file) {
    return text::fill(text::tr("the redirect rules were written to %1, and no journal keeps "
                               "what was there"),
                      {shownText(file)});
}
inline std::string rulesWouldBeWritten(const std::string& file) {
    return text::fill(text::tr("the redirect rules would be written to %1"), {shownText(file)});
}
inline const char* rulesFileChanged() {
    return text::tr("the file changed while the run wrote it");
}

} // namespace wendrix::messages
