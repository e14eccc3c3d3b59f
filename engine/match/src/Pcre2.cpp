/*
 * Wraps PCRE2's compile call and error texts; a failed compile is returned with null code, its
 * error and offset left for the caller's message.
 */
#include "Pcre2.h"

namespace wendrix::pcre2 {

Compiled compile(std::string_view pattern, std::uint32_t options) {
    Compiled compiled;
    PCRE2_SIZE offset = 0;
    compiled.code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                      options, &compiled.error, &offset, nullptr));
    compiled.offset = offset;
    if (compiled.code) // without a JIT the interpreter runs the same pattern, only slower
        pcre2_jit_compile(compiled.code.get(), PCRE2_JIT_COMPLETE);
    return compiled;
}

std::string errorText(int error) {
    PCRE2_UCHAR text[256];
    // Negative for a number PCRE2 does not know or a text longer than the buffer; the bare number
    // is shown then.
    const int length = pcre2_get_error_message(error, text, sizeof text);
    return length < 0
               ? "error " + std::to_string(error)
               : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
}

} // namespace wendrix::pcre2
