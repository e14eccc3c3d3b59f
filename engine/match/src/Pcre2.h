#pragma once
// PCRE2's handles, freed by their owners; its header stays inside the match library.

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <string>
#include <string_view>

namespace wendrix::pcre2 {

struct FreeCode {
    void operator()(pcre2_code* code) const noexcept { pcre2_code_free(code); }
};
struct FreeMatchData {
    void operator()(pcre2_match_data* data) const noexcept { pcre2_match_data_free(data); }
};
struct FreeMatchContext {
    void operator()(pcre2_match_context* context) const noexcept {
        pcre2_match_context_free(context);
    }
};
struct FreeJitStack {
    void operator()(pcre2_jit_stack* stack) const noexcept { pcre2_jit_stack_free(stack); }
};
using Code = std::unique_ptr<pcre2_code, FreeCode>;
using MatchData = std::unique_ptr<pcre2_match_data, FreeMatchData>;
using MatchContext = std::unique_ptr<pcre2_match_context, FreeMatchContext>;
using JitStack = std::unique_ptr<pcre2_jit_stack, FreeJitStack>;

// Patterns see characters, not bytes: letters of every script are letters to \w, \b and
// caseless matching, and bytes that are not UTF-8 in a page never match but do not stop it.
inline constexpr std::uint32_t characterOptions =
    PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_NEVER_BACKSLASH_C;

struct Compiled {
    Code code;              // null when the pattern does not compile
    int error = 0;          // PCRE2's error number
    std::size_t offset = 0; // in the pattern's bytes, where the error was found
};

// Compiled and, where this system's PCRE2 has a JIT, compiled to machine code.
Compiled compile(std::string_view pattern, std::uint32_t options);

// PCRE2's own words for an error number.
std::string errorText(int error);

} // namespace wendrix::pcre2
