#pragma once

#include "engine/WindowServices.h"

#include <optional>
#include <string>
#include <vector>

namespace wendrix::testing {

class RecordingPointers : public MousePointers {
public:
    void setScreenPointer(Pointer pointer) override { screen.push_back(pointer); }
    void setWindowPointer(Pointer pointer) override { window.push_back(pointer); }
    std::vector<Pointer> screen;
    std::vector<Pointer> window;
};

class FakeStatusBox : public StatusBox {
public:
    void setText(const std::string& value) override {
        text = value;
        history.push_back(value);
    }
    void hide() override { hidden = true; }
    std::string text = "not yet set";
    std::vector<std::string> history;
    bool hidden = false;
};

// A file list over a fixed set of names.
class VectorFileList : public FileListView {
public:
    std::size_t listCount() const override { return names.size(); }
    std::string list(std::size_t index) const override { return names.at(index); }
    void select(std::size_t index) override { selected.push_back(index); }
    std::vector<std::string> names;
    std::vector<std::size_t> selected;
};

} // namespace wendrix::testing
