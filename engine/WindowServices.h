#pragma once
// What the engine may touch of the main window: its lists, its dialogs, its pointers
// and the hidden status box. The window implements these with widgets, tests with fakes.

#include <cstddef>
#include <optional>
#include <string>

namespace wendrix {

// Button sets of a message box; the values are the classic style codes.
enum class Buttons { Ok = 0, OkCancelQuestion = 33, YesNoQuestion = 36 };

// Button codes a message box returns.
enum class Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

enum class Pointer { Default = 0, Hourglass = 11 };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A lone CR in text starts a new line. The box has no title of its own.
    virtual Answer messageBox(const std::string& text, Buttons buttons) = 0;
    // Empty optional when the user cancels; an emptied answer is an empty string.
    virtual std::optional<std::string> inputBox(const std::string& prompt,
                                                const std::string& defaultAnswer) = 0;
};

class MousePointers {
public:
    virtual ~MousePointers() = default;
    virtual void setScreenPointer(Pointer pointer) = 0; // the whole screen
    virtual void setWindowPointer(Pointer pointer) = 0; // the main window only
};

// File1: the names (no directory) of the matching files of the current directory.
class FileListView {
public:
    virtual ~FileListView() = default;
    virtual std::size_t listCount() const = 0;
    virtual std::string list(std::size_t index) const = 0;
    virtual void select(std::size_t index) = 0; // highlight the file at work
};

// Dir1: the current directory and its sub-directories.
class DirectoryListView {
public:
    virtual ~DirectoryListView() = default;
    // Absolute, ending in "/" only at the root.
    virtual std::string path() const = 0;
    // Moves the list and runs the window's directory-change handling before returning.
    virtual void setPath(const std::string& path) = 0;
    virtual std::size_t listCount() const = 0;
    virtual std::string list(std::size_t index) const = 0; // absolute path of sub-directory
    virtual void setListIndex(std::size_t index) = 0;
};

// Text2: the hidden status box.
class StatusBox {
public:
    virtual ~StatusBox() = default;
    virtual void setText(const std::string& text) = 0;
    virtual void hide() = 0;
};

// The parts of the window one engine operation works with.
struct EngineWindow {
    FileListView& file1;
    DirectoryListView& dir1;
    Dialogs& dialogs;
    MousePointers& pointer;
    StatusBox& text2;
};

} // namespace wendrix
