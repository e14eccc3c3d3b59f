#pragma once
// The encodings a page may be in, by the names and labels browsers know them by. Pages are
// never converted: the texts are converted into the page's encoding and matched as bytes.

#include <optional>
#include <string_view>
#include <vector>

namespace wendrix {

// How an encoding's bytes make characters, which decides how texts may be matched in it.
enum class ByteForm {
    Utf8,        // ASCII bytes are ASCII; a byte match of whole characters is a character match
    SingleByte,  // one byte, one character
    MultiByte,   // legacy CJK: an ASCII byte may end a double-byte character, so a byte match
                 // must be confirmed at character bounds (LineCharacters)
    Stateful,    // ISO-2022-JP: escape sequences switch what the same bytes mean
    Utf16,       // two bytes a unit
    Unsupported, // browsers refuse to decode it (the replacement labels), or x-user-defined
};

struct PageEncoding {
    std::string_view name;      // as browsers name it: "windows-1252", "UTF-8", "Shift_JIS"
    std::string_view iconvName; // glibc's name for its converter; empty where there is none
    ByteForm form = ByteForm::Unsupported;

    // An ASCII text is the same bytes in this encoding, so it needs no conversion.
    bool asciiCompatible() const {
        return form == ByteForm::Utf8 || form == ByteForm::SingleByte ||
               form == ByteForm::MultiByte;
    }
    // Wendrix rewrites a page in this encoding; any other is left as it was, with a message.
    bool rewritable() const { return asciiCompatible(); }
    bool utf16() const { return form == ByteForm::Utf16; }
    bool multiByte() const { return form == ByteForm::MultiByte; }

    friend bool operator==(const PageEncoding&, const PageEncoding&) = default;
};

// The encoding a label names, as the WHATWG Encoding Standard's "get an encoding" finds it:
// surrounding ASCII whitespace ignored, ASCII letters in either case. nullopt for a label it
// does not know. The replacement labels (iso-2022-kr, hz-gb-2312, iso-2022-cn...) give an
// Unsupported encoding named after the label, so that a message can say what the page is in.
std::optional<PageEncoding> encodingForLabel(std::string_view label);

// Every encoding a label can name, in the order of the WHATWG table: for a listing of the
// names that may be asked for.
std::vector<PageEncoding> knownEncodings();

const PageEncoding& utf8Encoding();
const PageEncoding& windows1252Encoding();

} // namespace wendrix
