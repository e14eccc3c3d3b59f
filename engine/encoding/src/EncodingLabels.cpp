// The WHATWG Encoding Standard's table of encodings and labels, with the glibc converter that
// reads and writes each encoding as browsers do.

#include "wendrix/encoding/PageEncoding.h"

#include "wendrix/encoding/AsciiText.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace wendrix {

namespace {

// One row of the table: an encoding and the labels that lead to it. Labels are written in lower
// case, because encodingForLabel lowers its input and then compares exactly; a label with a
// capital letter here would not be found.
struct Entry {
    PageEncoding encoding;
    std::vector<std::string_view> labels;
};

constexpr ByteForm single = ByteForm::SingleByte;
constexpr ByteForm multi = ByteForm::MultiByte;
constexpr ByteForm unsupported = ByteForm::Unsupported;

// Where glibc's converter of the same name differs from browsers, the closer one is named:
// CP932 reads 0x5C as a backslash (SJIS reads a yen sign), CP949 is the whole of what
// browsers call EUC-KR, KOI8-RU has the Belarusian letters browsers give KOI8-U.
const std::vector<Entry>& entries() {
    // Built on the first call and constant from then on. byLabel and the two named encodings point
    // into its rows, so none may be added, moved or removed at run time. An encoding's name may
    // differ from the label that led to it: "iso-8859-1" and "ascii" both give windows-1252,
    // "gb2312" gives GBK and "utf-16" gives UTF-16LE. A row without a converter has an empty
    // iconvName, which the text conversions test before opening one.
    static const std::vector<Entry> table = {
        {{"UTF-8", "UTF-8", ByteForm::Utf8},
         {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8",
          "x-unicode20utf8"}},
        {{"IBM866", "IBM866", single}, {"866", "cp866", "csibm866", "ibm866"}},
        {{"ISO-8859-2", "ISO-8859-2", single},
         {"csisolatin2", "iso-8859-2", "iso-ir-101", "iso8859-2", "iso88592", "iso_8859-2",
          "iso_8859-2:1987", "l2", "latin2"}},
        {{"ISO-8859-3", "ISO-8859-3", single},
         {"csisolatin3", "iso-8859-3", "iso-ir-109", "iso8859-3", "iso88593", "iso_8859-3",
          "iso_8859-3:1988", "l3", "latin3"}},
        {{"ISO-8859-4", "ISO-8859-4", single},
         {"csisolatin4", "iso-8859-4", "iso-ir-110", "iso8859-4", "iso88594", "iso_8859-4",
          "iso_8859-4:1988", "l4", "latin4"}},
        {{"ISO-8859-5", "ISO-8859-5", single},
         {"csisolatincyrillic", "cyrillic", "iso-8859-5", "iso-ir-144", "iso8859-5", "iso88595",
          "iso_8859-5", "iso_8859-5:1988"}},
        {{"ISO-8859-6", "ISO-8859-6", single},
         {"arabic", "asmo-708", "csiso88596e", "csiso88596i", "csisolatinarabic", "ecma-114",
          "iso-8859-6", "iso-8859-6-e", "iso-8859-6-i", "iso-ir-127", "iso8859-6", "iso88596",
          "iso_8859-6", "iso_8859-6:1987"}},
        {{"ISO-8859-7", "ISO-8859-7", single},
         {"csisolatingreek", "ecma-118", "elot_928", "greek", "greek8", "iso-8859-7", "iso-ir-126",
          "iso8859-7", "iso88597", "iso_8859-7", "iso_8859-7:1987", "sun_eu_greek"}},
        {{"ISO-8859-8", "ISO-8859-8", single},
         {"csiso88598e", "csisolatinhebrew", "hebrew", "iso-8859-8", "iso-8859-8-e", "iso-ir-138",
          "iso8859-8", "iso88598", "iso_8859-8", "iso_8859-8:1988", "visual"}},
        {{"ISO-8859-8-I", "ISO-8859-8", single}, {"csiso88598i", "iso-8859-8-i", "logical"}},
        {{"ISO-8859-10", "ISO-8859-10", single},
         {"csisolatin6", "iso-8859-10", "iso-ir-157", "iso8859-10", "iso885910", "l6", "latin6"}},
        {{"ISO-8859-13", "ISO-8859-13", single}, {"iso-8859-13", "iso8859-13", "iso885913"}},
        {{"ISO-8859-14", "ISO-8859-14", single}, {"iso-8859-14", "iso8859-14", "iso885914"}},
        {{"ISO-8859-15", "ISO-8859-15", single},
         {"csisolatin9", "iso-8859-15", "iso8859-15", "iso885915", "iso_8859-15", "l9"}},
        {{"ISO-8859-16", "ISO-8859-16", single}, {"iso-8859-16"}},
        {{"KOI8-R", "KOI8-R", single}, {"cskoi8r", "koi", "koi8", "koi8-r", "koi8_r"}},
        {{"KOI8-U", "KOI8-RU", single}, {"koi8-ru", "koi8-u"}},
        {{"macintosh", "MACINTOSH", single}, {"csmacintosh", "mac", "macintosh", "x-mac-roman"}},
        {{"windows-874", "WINDOWS-874", single},
         {"dos-874", "iso-8859-11", "iso8859-11", "iso885911", "tis-620", "windows-874"}},
        {{"windows-1250", "CP1250", single}, {"cp1250", "windows-1250", "x-cp1250"}},
        {{"windows-1251", "CP1251", single}, {"cp1251", "windows-1251", "x-cp1251"}},
        {{"windows-1252", "CP1252", single},
         {"ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819", "iso-8859-1",
          "iso-ir-100", "iso8859-1", "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1", "latin1",
          "us-ascii", "windows-1252", "x-cp1252"}},
        {{"windows-1253", "CP1253", single}, {"cp1253", "windows-1253", "x-cp1253"}},
        {{"windows-1254", "CP1254", single},
         {"cp1254", "csisolatin5", "iso-8859-9", "iso-ir-148", "iso8859-9", "iso88599",
          "iso_8859-9", "iso_8859-9:1989", "l5", "latin5", "windows-1254", "x-cp1254"}},
        {{"windows-1255", "CP1255", single}, {"cp1255", "windows-1255", "x-cp1255"}},
        {{"windows-1256", "CP1256", single}, {"cp1256", "windows-1256", "x-cp1256"}},
        {{"windows-1257", "CP1257", single}, {"cp1257", "windows-1257", "x-cp1257"}},
        {{"windows-1258", "CP1258", single}, {"cp1258", "windows-1258", "x-cp1258"}},
        {{"x-mac-cyrillic", "MAC-CYRILLIC", single}, {"x-mac-cyrillic", "x-mac-ukrainian"}},
        {{"GBK", "GBK", multi},
         {"chinese", "csgb2312", "csiso58gb231280", "gb2312", "gb_2312", "gb_2312-80", "gbk",
          "iso-ir-58", "x-gbk"}},
        {{"gb18030", "GB18030", multi}, {"gb18030"}},
        {{"Big5", "BIG5-HKSCS", multi}, {"big5", "big5-hkscs", "cn-big5", "csbig5", "x-x-big5"}},
        {{"EUC-JP", "EUC-JP-MS", multi}, {"cseucpkdfmtjapanese", "euc-jp", "x-euc-jp"}},
        {{"ISO-2022-JP", "ISO-2022-JP", ByteForm::Stateful}, {"csiso2022jp", "iso-2022-jp"}},
        {{"Shift_JIS", "CP932", multi},
         {"csshiftjis", "ms932", "ms_kanji", "shift-jis", "shift_jis", "sjis", "windows-31j",
          "x-sjis"}},
        {{"EUC-KR", "CP949", multi},
         {"cseuckr", "csksc56011987", "euc-kr", "iso-ir-149", "korean", "ks_c_5601-1987",
          "ks_c_5601-1989", "ksc5601", "ksc_5601", "windows-949"}},
        {{"ISO-2022-KR", "", unsupported}, {"csiso2022kr", "iso-2022-kr"}},
        {{"HZ-GB-2312", "", unsupported}, {"hz-gb-2312"}},
        {{"ISO-2022-CN", "", unsupported}, {"iso-2022-cn"}},
        {{"ISO-2022-CN-ext", "", unsupported}, {"iso-2022-cn-ext"}},
        {{"UTF-16BE", "UTF-16BE", ByteForm::Utf16}, {"unicodefffe", "utf-16be"}},
        {{"UTF-16LE", "UTF-16LE", ByteForm::Utf16},
         {"csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff", "utf-16", "utf-16le"}},
        {{"x-user-defined", "", unsupported}, {"x-user-defined"}},
    };
    return table;
}

// Index from label to the encoding in entries(), so that a lookup hashes once instead of walking
// the rows. The keys are views of string literals and the values point into the static table, so
// both stay valid.
const std::unordered_map<std::string_view, const PageEncoding*>& byLabel() {
    // Runs once, on the first call. It calls entries() itself, so the table is complete before
    // pointers to it are taken, and it outlives this map at exit.
    static const auto map = [] {
        std::unordered_map<std::string_view, const PageEncoding*> labels;
        // By reference: with a copy of the row, &entry.encoding would point at a loop variable
        // that is gone after each round.
        for (const Entry& entry : entries())
            for (std::string_view label : entry.labels)
                labels.emplace(label, &entry.encoding);
        return labels;
    }();
    return map;
}

// Must grow with the table: a label of 20 characters added there would be turned away by
// encodingForLabel before the map is asked, though named() would still find it.
constexpr std::size_t longestLabel = 19; // "cseucpkdfmtjapanese"; a longer one is no label

// For labels known to be in the table, spelled exactly as there: nothing is trimmed or lowered,
// and a label that is missing makes at() throw std::out_of_range.
const PageEncoding& named(std::string_view label) {
    return *byLabel().at(label);
}

} // namespace

std::optional<PageEncoding> encodingForLabel(std::string_view label) {
    label = trimmedAsciiWhitespace(label);
    // Measured after trimming, so that padding does not count. Turning long labels away here keeps
    // the copy below to at most 19 bytes.
    if (label.size() > longestLabel)
        return std::nullopt;
    // A copy, because label only views the caller's text. " Latin1 " has been trimmed to "Latin1"
    // and now becomes "latin1", which finds windows-1252.
    std::string lower(label);
    for (char& c : lower)
        c = lowerAscii(c);
    const auto found = byLabel().find(lower);
    if (found == byLabel().end())
        return std::nullopt;
    // The copy's name and iconvName still view the table's literals, so the caller may keep it.
    return *found->second;
}

// Gives the Unsupported, Stateful and Utf16 rows too, so a caller that wants only the encodings
// Wendrix rewrites must filter with rewritable(). Each encoding comes once, however many labels it
// has.
std::vector<PageEncoding> knownEncodings() {
    std::vector<PageEncoding> encodings;
    for (const Entry& entry : entries())
        encodings.push_back(entry.encoding);
    return encodings;
}

const PageEncoding& utf8Encoding() {
    // Looked up on the first call only; the reference is to the table's own entry, so it stays
    // valid and later calls cost no hashing.
    static const PageEncoding& encoding = named("utf-8");
    return encoding;
}

const PageEncoding& windows1252Encoding() {
    static const PageEncoding& encoding = named("windows-1252");
    return encoding;
}

} // namespace wendrix
