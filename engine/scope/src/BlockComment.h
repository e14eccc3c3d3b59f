#pragma once
// Where a "/* ... */" comment of CSS or JavaScript ends, read a character at a time.

namespace wendrix {

class BlockComment {
public:
    void start() { star_ = false; }
    // Whether c is the "/" that ends it.
    bool endsWith(unsigned char c) {
        const bool ends = star_ && c == '/';
        star_ = c == '*';
        return ends;
    }

private:
    bool star_ = false;
};

} // namespace wendrix
