#pragma once

#include <QRect>

namespace wendrix::ui {

// The window's layout is given in twips; the screen has 15 twips a pixel.
constexpr int twipsPerPixel = 15;
constexpr int px(int twips) {
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}
inline QRect twipsRect(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}

} // namespace wendrix::ui
