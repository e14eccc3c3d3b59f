#pragma once
// The texts of a run that applies a preview's picks, and of a plan file refused.

#include "wendrix/seam/ShownText.h"
#include "wendrix/text/Text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wendrix::messages {

// One message for every page of the plan that changed since the preview, one per line.
inline std::string changedSincePreview(const std::vector<std::string>& pages) {
    std::string text = text::tr("These pages changed since the preview and were left alone:");
    for (const std::string& page : pages)
        text.append("\r").append(shownText(page));
    return text;
}

// Why a plan file is refused; the front end names the file and the line.
inline std::string planNotJson(const std::string& what) {
    return text::fill(text::tr("not a JSON object: %1"), {what});
}
inline const char* planNotAPlan() {
    return text::tr("not a plan of wendrix: the first line names no version");
}
inline std::string planOtherVersion(const std::string& written, const std::string& own) {
    return text::fill(text::tr("written by version %1, which this version (%2) does not read"),
                      {written, own});
}
inline std::string planFieldMissing(const std::string& field) {
    return text::fill(text::tr("%1 is missing or not of its kind"), {field});
}
// field holds a value the command line would refuse too; why is the command line's word.
inline std::string planFieldRefused(const std::string& field, const std::string& why) {
    return text::fill(text::tr("%1 cannot be taken: %2"), {field, why});
}
inline std::string planLineTooLong(std::size_t mebibytes) {
    return text::fill(text::tr("the line is longer than the %1 MiB a line of a plan may hold"),
                      {std::to_string(mebibytes)});
}
inline std::string planStartNotAbsolute(const std::string& start) {
    return text::fill(text::tr("the start directory is not an absolute path: %1"),
                      {shownText(start)});
}
inline std::string planPageOutside(const std::string& page) {
    return text::fill(text::tr("the page is outside the start directory: %1"), {shownText(page)});
}
inline std::string planGuardDiffers(const std::string& page, std::int64_t line) {
    return text::fill(text::tr("the page %1 was described otherwise on line %2"),
                      {shownText(page), std::to_string(line)});
}

inline std::string planTextNotInEncoding(const std::string& field, const std::string& encoding,
                                         const std::string& character) {
    // TRANSLATORS: %1 is the plan's field, "old" or "new"; %2 the page's encoding; %3 the
    // first character of the field's text that the encoding has no bytes for.
    return text::fill(text::tr("%1 holds %3, which %2 cannot hold"),
                      {field, encoding, shownText(character)});
}
inline std::string planOccurrenceDiffers(std::int64_t number, const std::string& page,
                                         std::int64_t line) {
    return text::fill(text::tr("occurrence %1 of the page %2 was described otherwise on line %3"),
                      {std::to_string(number), shownText(page), std::to_string(line)});
}

// Why a plan is refused when its page, as the plan saw it, says otherwise than its line.
inline const char* planOldDiffers() {
    return text::tr("old is not the text the page holds at this occurrence");
}
inline std::string planPlaceDiffers(std::int64_t line, std::size_t column) {
    return text::fill(text::tr("the page holds this occurrence at line %1, column %2"),
                      {std::to_string(line), std::to_string(column)});
}
inline std::string planNoOccurrence(std::int64_t number) {
    return text::fill(text::tr("the page holds no occurrence %1"), {std::to_string(number)});
}
inline const char* planNewLineEnd() {
    return text::tr("new was edited to hold a line end (LF or CR), which a plan does not write");
}
inline std::string planEncodingDiffers(const std::string& page, const std::string& line) {
    return text::fill(text::tr("the page is in %1, not in %2"), {page, line});
}

// Why a plan is not written: one of its lines would be longer than a plan may hold.
inline std::string planOptionsTooLong(std::size_t mebibytes) {
    return text::fill(text::tr("the options would make a line longer than the %1 MiB a line of a "
                               "plan may hold"),
                      {std::to_string(mebibytes)});
}
inline std::string planOccurrenceTooLong(const std::string& page, std::int64_t line,
                                         std::size_t mebibytes) {
    return text::fill(text::tr("the occurrence on line %2 of %1 would make a line longer than the "
                               "%3 MiB a line of a plan may hold"),
                      {shownText(page), std::to_string(line), std::to_string(mebibytes)});
}

} // namespace wendrix::messages
