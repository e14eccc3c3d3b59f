#pragma once
// glibc's character converter, closed by its owner, converting into a growing string.

#include <iconv.h>
#include <string>
#include <string_view>
#include <system_error>

namespace wendrix {

// glibc has no converter for a page's encoding, so its pages cannot be worked on this system.
class ConverterMissing : public std::system_error {
public:
    // encoding as browsers name it; error is iconv_open's errno.
    ConverterMissing(int error, std::string_view encoding)
        : std::system_error(error, std::generic_category(),
                            std::string("iconv_open ").append(encoding)),
          encoding_(encoding) {}
    const std::string& encoding() const noexcept { return encoding_; }

private:
    std::string encoding_;
};

class Iconv {
public:
    // Never throws: opened() tells whether glibc has a converter for the two names.
    Iconv(std::string_view to, std::string_view from) noexcept;
    ~Iconv();
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool opened() const { return handle_ != closed; }
    iconv_t handle() const { return handle_; }

    // Converts from the start of input onto the end of out until all of input is converted
    // (0) or a sequence stops it: EILSEQ where it cannot be converted, EINVAL where it is cut
    // off at the end. input is left starting at the stop.
    int convert(std::string_view& input, std::string& out);
    // Writes what a stateful converter still holds, and returns it to its first state.
    void finish(std::string& out);
    // Returns it to its first state, dropping what it holds.
    void reset();

private:
    static inline const iconv_t closed = reinterpret_cast<iconv_t>(-1);
    iconv_t handle_;
};

} // namespace wendrix
