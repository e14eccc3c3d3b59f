// The answers to the question before a replacement besides Yes and No: yes to the rest of the
// page, skip the page, stop the run; and the line under each question that tells where the
// occurrence is. The answers come from a script, the pages are read afterwards.

#include "RewritePassFixture.h"

#include <deque>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

// Answers each question before a replacement from the script, in order, OK to every other
// question; a question beyond the script, or a scripted answer never asked for, fails.
class ScriptedAnswers : public Dialogs {
public:
    explicit ScriptedAnswers(std::vector<Answer> script) : script_(script.begin(), script.end()) {}
    ~ScriptedAnswers() override {
        EXPECT_TRUE(script_.empty()) << script_.size() << " scripted answers never asked for";
    }

    Answer replaceBox(const std::string& text) override {
        questions.push_back(text);
        if (script_.empty()) {
            ADD_FAILURE() << "a question beyond the script: " << text;
            return Answer::Stop;
        }
        const Answer answer = script_.front();
        script_.pop_front();
        return answer;
    }
    Answer messageBox(const std::string& text, Buttons buttons) override {
        EXPECT_NE(buttons, Buttons::YesNoQuestion) << "asked as a plain box: " << text;
        others.push_back(text);
        return Answer::Ok;
    }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string&) override {
        EXPECT_TRUE(depthAnswer) << "unexpected input box: " << prompt;
        return depthAnswer;
    }

    std::optional<std::string> depthAnswer; // the answer to the depth question, if one comes
    std::vector<std::string> questions;     // before each replacement
    std::vector<std::string> others;        // save questions and reports

private:
    std::deque<Answer> script_;
};

constexpr Answer Y = Answer::Yes, N = Answer::No, A = Answer::YesToPage, S = Answer::SkipPage,
                 Q = Answer::Stop;

const std::string pageA = "old old\r\nx OLD\r\n"; // three occurrences on two lines
const std::string pageB = "old\n";

struct AnswerCase {
    const char* name;
    friend void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }
    std::vector<Answer> answers; // a.htm's questions, then b.htm's
    std::string a, b;            // the pages afterwards
    std::int64_t replacements;   // of the run, as its report and totals tell them
    std::int64_t pagesChanged;
    bool stopped;
    std::vector<std::string> saves; // the save questions asked, in order
};

const std::string saveA3 = "Save all changes (3)?\ra.htm";
const std::string saveA2 = "Save all changes (2)?\ra.htm";
const std::string saveB1 = "Save all changes (1)?\rb.htm";

const AnswerCase answerCases[] = {
    {"yes_and_no", {Y, N, Y, Y}, "new old\r\nx new\r\n", "new\n", 3, 2, false, {saveA2, saveB1}},
    {"all_in_page_at_the_first", {A, N}, "new new\r\nx new\r\n", pageB, 3, 1, false, {saveA3}},
    {"all_in_page_after_a_no",
     {N, A, Y},
     "old new\r\nx new\r\n",
     "new\n",
     3,
     2,
     false,
     {saveA2, saveB1}},
    {"all_in_page_holds_for_its_page_only",
     {A, Y},
     "new new\r\nx new\r\n",
     "new\n",
     4,
     2,
     false,
     {saveA3, saveB1}},
    {"skip_after_a_yes", {Y, S, Y}, pageA, "new\n", 1, 1, false, {saveB1}},
    {"skip_on_the_last_line", {N, N, S, Y}, pageA, "new\n", 1, 1, false, {saveB1}},
    {"skip_every_page", {S, S}, pageA, pageB, 0, 0, false, {}},
    {"stop_in_the_second_page", {Y, Y, Y, Q}, "new new\r\nx new\r\n", pageB, 3, 1, true, {saveA3}},
    {"stop_after_a_yes_in_the_first", {Y, Q}, pageA, pageB, 0, 0, true, {}},
    {"stop_after_all_in_page_keeps_the_page",
     {A, Q},
     "new new\r\nx new\r\n",
     pageB,
     3,
     1,
     true,
     {saveA3}},
};

class page_answers : public RewritePassFixture, public ::testing::WithParamInterface<AnswerCase> {
protected:
    page_answers() { state.confirmEach = state.reportWhenDone = true; }
};

TEST_P(page_answers, decide_the_pages_and_the_counts) {
    const AnswerCase& c = GetParam();
    writeFile(site / "a.htm", pageA);
    writeFile(site / "b.htm", pageB);
    ScriptedAnswers answering(c.answers);

    runPass(posixFiles, answering);

    EXPECT_EQ(readFile(site / "a.htm"), c.a);
    EXPECT_EQ(readFile(site / "b.htm"), c.b);
    EXPECT_EQ(namesIn(site.path()), (std::vector<std::string>{"a.htm", "b.htm"}))
        << "no copy is left beside a page left as it was";
    EXPECT_EQ(totals.replacements, c.replacements);
    EXPECT_EQ(totals.pagesChanged, c.pagesChanged);
    EXPECT_EQ(totals.stopped, c.stopped);
    // A stopped run is not reported by its directory: the window's summary says it stopped.
    std::vector<std::string> others = c.saves;
    if (c.replacements > 0 && !c.stopped)
        others.push_back(messages::passReport(c.replacements));
    EXPECT_EQ(answering.others, others);
    // The pages' own counts, as the window's list and the terminal hear them.
    std::int64_t counted = 0;
    for (const std::string& done : observer.only({"done"})) {
        std::istringstream fields(done); // "done", the page's index, its count
        std::string word;
        std::int64_t index = 0, count = 0;
        fields >> word >> index >> count;
        counted += count;
    }
    EXPECT_EQ(counted, c.replacements);
}

INSTANTIATE_TEST_SUITE_P(answers, page_answers, ::testing::ValuesIn(answerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The line under each question: the page below the start, the occurrence's number among
// those of its page and among those of its line, and the line's number.
TEST_F(page_answers, each_question_tells_the_page_and_the_place_of_its_occurrence) {
    state.reportWhenDone = false;
    state.includeSubdirectories = true;
    std::filesystem::create_directories(site / "sub");
    writeFile(site / "sub" / "c.htm", "no\nold x old old\r\n\nold");
    ScriptedAnswers answering({N, Y, N, Y});
    answering.depthAnswer = "1";

    withRun(posixFiles, answering, [&](RunContext& run) { RunAction(state, run, site.str()); });

    std::vector<std::string> places;
    for (const std::string& question : answering.questions) {
        ASSERT_TRUE(question.ends_with("\r")) << question;
        const std::size_t lineStart = question.rfind('\r', question.size() - 2) + 1;
        places.push_back(question.substr(lineStart, question.size() - 1 - lineStart));
    }
    EXPECT_EQ(places, (std::vector<std::string>{
                          "sub/c.htm: occurrence 1 of 4 in this page, 1 of 3 on line 2",
                          "sub/c.htm: occurrence 2 of 4 in this page, 2 of 3 on line 2",
                          "sub/c.htm: occurrence 3 of 4 in this page, 3 of 3 on line 2",
                          "sub/c.htm: occurrence 4 of 4 in this page, 1 of 1 on line 4"}));
    EXPECT_EQ(readFile(site / "sub" / "c.htm"), "no\nold x new old\r\n\nnew");
    EXPECT_EQ(answering.others, std::vector<std::string>{"Save all changes (2)?\rsub/c.htm"});
}

// The occurrences a page and a line hold are counted as the questions find them, also where
// a pattern matches empty texts and where whole words drop some of the texts found.
struct CountCase {
    const char* name;
    const char* search;
    bool regex;
    bool wholeWords;
    const char* line;
};

TEST_F(page_answers, the_counts_in_a_page_and_on_a_line_are_the_numbers_of_their_questions) {
    state.reportWhenDone = false;
    const CountCase cases[] = {
        {"empty_matches", "x*", true, false, "axxb x"},
        {"whole_words", "OLD", false, true, "old bold old- olds old"},
        {"overlapping_texts", "AA", false, false, "aaaaa"},
    };
    for (const CountCase& c : cases) {
        state.searchText = c.search;
        state.regex = c.regex;
        state.wholeWords = c.wholeWords;
        writeFile(site / "a.htm", std::string(c.line) + "\n" + c.line);
        AgreeingDialogs agreeing;
        runPass(posixFiles, agreeing);
        std::vector<std::string> questions;
        for (const std::string& shown : agreeing.shown)
            if (shown.find("occurrence") != std::string::npos)
                questions.push_back(shown);
        ASSERT_FALSE(questions.empty()) << c.name;
        const std::size_t onLine = questions.size() / 2;
        for (std::size_t k = 0; k < questions.size(); ++k)
            EXPECT_TRUE(questions[k].ends_with("a.htm: occurrence " + std::to_string(k + 1) +
                                               " of " + std::to_string(questions.size()) +
                                               " in this page, " + std::to_string(k % onLine + 1) +
                                               " of " + std::to_string(onLine) + " on line " +
                                               (k < onLine ? "1" : "2") + "\r"))
                << c.name << ": " << questions[k];
    }
}

} // namespace
} // namespace wendrix::testing
