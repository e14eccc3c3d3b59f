#pragma once
// What a run asks its user, one type a question, each with the answers it offers. A front end
// answers them with std::visit and no catch-all, so that a question added here fails to
// build in every front end until each answers it.

#include "wendrix/seam/WindowServices.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace wendrix {

// Before a replacement. text is the whole question as the run's prompt style words it; the
// rest is its context, for a front end that shows it otherwise.
struct ReplaceQuestion {
    static constexpr std::array answers{Answer::Yes, Answer::No, Answer::YesToPage,
                                        Answer::SkipPage, Answer::Stop};
    std::string text;
    std::string page;        // below the run's start; empty for a line alone
    std::int64_t line = 0;   // from 1
    std::int64_t inPage = 0; // the occurrence's number in its page, from 1
    std::int64_t ofPage = 0; // occurrences in the page; 0 where not counted (a stream)
    std::int64_t onLine = 0; // the occurrence's number on its line, from 1
    std::int64_t ofLine = 0; // occurrences on the line
    std::string shownLine;   // in UTF-8, cut around the occurrence where long
    std::string shownMatch;  // the text found, as the question shows it
    std::string shownReplacement;
};

// Before a changed page is saved: Ok saves it, Cancel leaves it as it was.
struct SaveQuestion {
    static constexpr std::array answers{Answer::Ok, Answer::Cancel};
    std::string text;
    std::string page;
    std::int64_t replacements = 0;
};

// How many levels of sub-directories to take: Ok with the typed answer, or Cancel.
struct DepthQuestion {
    static constexpr std::array answers{Answer::Ok, Answer::Cancel};
    std::string prompt;
    std::string defaultAnswer;
};

// How a run words the question before a replacement: the line break between its lines (a
// lone CR for the window's boxes, LF for a terminal) and its two labels.
struct PromptStyle {
    std::string lineBreak;
    std::string lineLabel;
    std::string replaceLabel;
};

using Question = std::variant<ReplaceQuestion, SaveQuestion, DepthQuestion>;

struct Reply {
    Reply(Answer answer, std::string typed = {}) : answer(answer), typed(std::move(typed)) {}
    Answer answer;
    std::string typed; // the answer typed, for a question that takes text
};

class Questions {
public:
    virtual ~Questions() = default;
    virtual Reply ask(const Question& question) = 0;
};

// For std::visit over a question or a record: one lambda a type.
template <typename... Ways> struct Overloaded : Ways... { using Ways::operator()...; };
template <typename... Ways> Overloaded(Ways...) -> Overloaded<Ways...>;

} // namespace wendrix

namespace wendrix {

// A question in the plain boxes of dialogs: the question before a replacement in its
// replaceBox, the one before saving with Ok and Cancel, the depth in an input box.
Reply askInBoxes(Dialogs& dialogs, const Question& question);

class QuestionsInBoxes : public Questions {
public:
    explicit QuestionsInBoxes(Dialogs& dialogs) : dialogs_(dialogs) {}
    Reply ask(const Question& question) override { return askInBoxes(dialogs_, question); }

private:
    Dialogs& dialogs_;
};

} // namespace wendrix
