// Large numbers in the preview and in the run's summary are written with the interface
// language's group separator; the directory's report, which scripts read, keeps plain digits.
#include "PreviewFixture.h"

#include "support/Catalogue.h"
#include "wendrix/seam/Messages.h"

#include <QLabel>
#include <string>

namespace wendrix::testing {
namespace {

// The expected numbers are written out by hand, so that a mistake in the program's own formatting
// can't slip into both sides of a comparison.
struct NumbersCase {
    const char* name;
    bool dutch;
    const char* thousand200; // 1200 as the language writes it
    const char* thousand201;
};

const NumbersCase numbersCases[] = {
    {"english", false, "1,200", "1,201"},
    {"dutch", true, "1.200", "1.201"},
};

class interface_numbers : public PreviewFixture, public ::testing::WithParamInterface<NumbersCase> {
protected:
    // a.htm holds 1200 occurrences, on 12 lines.
    ui::MainWindow& started() {
        // 12 lines of 100 times "old " make the 1200 occurrences, enough to need a group
        // separator.
        std::string page;
        for (int line = 0; line < 12; ++line) {
            for (int i = 0; i < 100; ++i)
                page += "old ";
            page += "\n";
        }
        writeFile(site / "a.htm", page);
        ui::MainWindow& form = startSearching("old", "new");
        // The texts are typed before the language changes; the English case stays with the
        // language the window starts in.
        if (GetParam().dutch)
            findAction(form, "dutchAction")->trigger();
        return form;
    }

    // Looks up the expected texts in the case's language. For a plural, the bare number picks the
    // form and the list holds the number as it is shown.
    const ShownTexts t{GetParam().dutch};
};

TEST_P(interface_numbers, in_the_preview_its_totals_and_a_pages_count) {
    const NumbersCase& c = GetParam();
    ui::MainWindow& form = started();
    preview(form, [&](ui::PreviewDialog& dialog) {
        // 1200 appears twice: as the occurrences found and as those checked, since each starts out
        // checked.
        EXPECT_EQ(dialog.totals()->text().toStdString(),
                  t("%1, %2, %3 checked",
                    {t.plural("%1 page", 1, {"1"}),
                     t.plural("%1 occurrence", 1200, {c.thousand200}), c.thousand200}));
        const QAbstractItemModel* rows = dialog.tree()->model();
        EXPECT_EQ(rows->index(0, 1).data().toString().toStdString(), c.thousand200);
    });
}

TEST_P(interface_numbers, in_the_summary_of_a_run_over_directories_not_in_its_reports) {
    const NumbersCase& c = GetParam();
    // One more occurrence, one directory down: 1200 + 1 gives the 1201 of the summary, over 2
    // pages and 2 directories.
    writeFile(site / "s" / "b.htm", "old\n");
    ui::MainWindow& form = started();
    findAction(form, "subdirectoriesAction")->trigger();
    // The dialogs are lined up before the run starts: the depth, a report for each directory, then
    // the summary, of which only the first line is compared.
    dialogs.expectInput(messages::depthPrompt(), messages::depthDefaultAnswer, "1")
        .expectMessage(messages::passReport(1200), Buttons::Ok, Answer::Ok)
        .expectMessage(messages::passReport(1), Buttons::Ok, Answer::Ok)
        .expectMessageStarting(
            t("%1 in %2, %3", {t.plural("%1 replacement", 1201, {c.thousand201}),
                               t.plural("%1 page", 2, {"2"}), t.plural("%1 directory", 2, {"2"})}) +
                "\r",
            Buttons::Ok, Answer::Ok);

    findAction(form, "runAction")->trigger();

    // Shows that the run really went down into s.
    EXPECT_EQ(readFile(site / "s" / "b.htm"), "new\n");
}

INSTANTIATE_TEST_SUITE_P(languages, interface_numbers, ::testing::ValuesIn(numbersCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wendrix::testing
