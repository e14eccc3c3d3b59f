/*
 * Wraps one iconv descriptor, opened by the constructor and closed by the destructor if opening
 * worked. convert appends to the output and leaves the input at the first byte it could not take;
 * finish writes what a stateful encoding needs at the end, and reset lets conversion go on after
 * skipped bytes.
 */
#include "wendrix/encoding/Iconv.h"

#include <cerrno>

namespace wendrix {

namespace {

constexpr auto failed = static_cast<std::size_t>(-1);

} // namespace

Iconv::Iconv(std::string_view to, std::string_view from) noexcept
    : handle_(iconv_open(std::string(to).c_str(), std::string(from).c_str())) {}

Iconv::~Iconv() {
    if (opened())
        iconv_close(handle_);
}

int Iconv::convert(std::string_view& input, std::string& out) {
    // iconv's signature takes char**, but it does not write through the input.
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    int stop = 0;
    while (inLeft > 0) {
        const std::size_t used = out.size();
        // A first guess, not a bound: 10 bytes left get 36 of room, and on E2BIG the loop comes
        // round with more.
        out.resize(used + 2 * inLeft + 16);
        char* next = out.data() + used;
        std::size_t room = out.size() - used;
        const std::size_t result = iconv(handle_, &in, &inLeft, &next, &room);
        // Cuts out back to what iconv wrote, also after a failure, so the text converted before
        // the stop is kept.
        out.resize(static_cast<std::size_t>(next - out.data()));
        if (result == failed && errno != E2BIG) {
            stop = errno;
            break;
        }
    }
    input = std::string_view(in, inLeft);
    return stop;
}

void Iconv::finish(std::string& out) {
    for (;;) {
        const std::size_t used = out.size();
        out.resize(used + 16);
        char* next = out.data() + used;
        std::size_t room = 16;
        const std::size_t result = iconv(handle_, nullptr, nullptr, &next, &room);
        out.resize(static_cast<std::size_t>(next - out.data()));
        if (result != failed || errno != E2BIG)
            return;
    }
}

void Iconv::reset() {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
}

} // namespace wendrix
