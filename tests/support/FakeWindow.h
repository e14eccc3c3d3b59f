/*
 * Stands in for the mouse pointers, appending each pointer it is given to the screen's or the
 * window's list.
 */
#pragma once

#include "wendrix/seam/WindowServices.h"

#include <vector>

namespace wendrix::testing {

class RecordingPointers : public MousePointers {
public:
    void setScreenPointer(Pointer pointer) override { screen.push_back(pointer); }
    void setWindowPointer(Pointer pointer) override { window.push_back(pointer); }
    std::vector<Pointer> screen;
    std::vector<Pointer> window;
};

} // namespace wendrix::testing
