#pragma once

#include "wendrix/seam/Questions.h"
#include "wendrix/seam/WindowServices.h"

#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace wendrix::testing {

// Answers the engine's questions from a script, in order, as the window's boxes show them
// (askInBoxes). A question the script does not expect fails the test, and so does a scripted
// question that never came.
class ScriptedDialogs : public Dialogs, public Questions {
public:
    Reply ask(const Question& question) override { return askInBoxes(*this, question); }

    struct Step {
        bool isInput = false;
        std::string text; // message text or input prompt
        Buttons buttons = Buttons::Ok;
        Answer answer = Answer::Ok;
        std::string defaultAnswer;
        std::optional<std::string> typed;
        bool prefixOnly = false; // the text need only start with text
    };

    ~ScriptedDialogs() override {
        for (const Step& step : script_)
            ADD_FAILURE() << "expected question never came: " << step.text;
    }

    ScriptedDialogs& expectMessage(std::string text, Buttons buttons, Answer answer) {
        script_.push_back({false, std::move(text), buttons, answer, {}, {}});
        return *this;
    }
    // For a message whose end varies from run to run (a time taken).
    ScriptedDialogs& expectMessageStarting(std::string prefix, Buttons buttons, Answer answer) {
        script_.push_back({false, std::move(prefix), buttons, answer, {}, {}, true});
        return *this;
    }
    ScriptedDialogs& expectInput(std::string prompt, std::string defaultAnswer,
                                 std::optional<std::string> typed) {
        script_.push_back({true, std::move(prompt), Buttons::Ok, Answer::Ok,
                           std::move(defaultAnswer), std::move(typed)});
        return *this;
    }
    // Every message shown, in order, also the unexpected ones.
    const std::vector<std::string>& shown() const { return shown_; }

    Answer messageBox(const std::string& text, Buttons buttons) override {
        shown_.push_back(text);
        if (script_.empty() || script_.front().isInput) {
            ADD_FAILURE() << "unexpected message box: " << text;
            return buttons == Buttons::YesNoQuestion ? Answer::No : Answer::Cancel;
        }
        Step step = script_.front();
        script_.pop_front();
        if (step.prefixOnly)
            EXPECT_TRUE(text.starts_with(step.text)) << text << "\ndoes not start with\n"
                                                     << step.text;
        else
            EXPECT_EQ(step.text, text);
        EXPECT_EQ(static_cast<int>(step.buttons), static_cast<int>(buttons)) << text;
        return step.answer;
    }

    std::optional<std::string> inputBox(const std::string& prompt,
                                        const std::string& defaultAnswer) override {
        shown_.push_back(prompt);
        if (script_.empty() || !script_.front().isInput) {
            ADD_FAILURE() << "unexpected input box: " << prompt;
            return std::nullopt;
        }
        Step step = script_.front();
        script_.pop_front();
        EXPECT_EQ(step.text, prompt);
        EXPECT_EQ(step.defaultAnswer, defaultAnswer);
        return step.typed;
    }

private:
    std::deque<Step> script_;
    std::vector<std::string> shown_;
};

} // namespace wendrix::testing
