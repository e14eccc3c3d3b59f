#pragma once
// What the engine may ask of its front end besides the run's observer: questions in
// message and input boxes, and the busy pointer. The window implements these with
// widgets, the terminal front end on the terminal, tests with fakes.

#include <optional>
#include <string>

namespace wendrix {

// Button sets of a message box; the values are the classic style codes.
enum class Buttons { Ok = 0, OkCancelQuestion = 33, YesNoQuestion = 36 };

// Button codes a message box returns; Stop ends the run, as Esc does. YesToPage and SkipPage
// answer the question before a replacement for the rest of its page.
enum class Answer { Ok = 1, Cancel = 2, Stop = 3, Yes = 6, No = 7, YesToPage = 20, SkipPage = 21 };

enum class Pointer { Default = 0, Hourglass = 11 };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A lone CR in text starts a new line. The box has no title of its own.
    virtual Answer messageBox(const std::string& text, Buttons buttons) = 0;
    // Empty optional when the user cancels; an emptied answer is an empty string.
    virtual std::optional<std::string> inputBox(const std::string& prompt,
                                                const std::string& defaultAnswer) = 0;

    // The question before a replacement. Besides Yes and No a front end may offer
    // YesToPage (this occurrence and the page's further ones, without asking again),
    // SkipPage (the page stays as it was, the run goes on) and Stop (the run ends there, the
    // page at work stays as it was); one that offers neither shows the plain message box.
    virtual Answer replaceBox(const std::string& text) {
        return messageBox(text, Buttons::YesNoQuestion);
    }
    // An error met during a run. A front end may offer to stop the run (Answer::Stop) and
    // to show no further errors of it (muteFurther, which starts false); one that offers
    // neither shows the plain message box.
    virtual Answer errorBox(const std::string& text, bool& muteFurther) {
        static_cast<void>(muteFurther);
        return messageBox(text, Buttons::Ok);
    }
    // A directory's report in a run over many: the same, with the offer to report no
    // further directory of the run.
    virtual void reportBox(const std::string& text, bool& muteFurther) {
        static_cast<void>(muteFurther);
        messageBox(text, Buttons::Ok);
    }
};

class MousePointers {
public:
    virtual ~MousePointers() = default;
    virtual void setScreenPointer(Pointer pointer) = 0; // the whole screen
    virtual void setWindowPointer(Pointer pointer) = 0; // the main window only
};

} // namespace wendrix
