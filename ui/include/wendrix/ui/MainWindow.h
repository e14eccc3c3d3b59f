#pragma once

#include "wendrix/engine/Files.h"
#include "wendrix/engine/Run.h"
#include "wendrix/seam/MainState.h"
#include "wendrix/text/Text.h"
#include "wendrix/ui/DirectoryList.h"
#include "wendrix/ui/DriveList.h"
#include "wendrix/ui/FileList.h"
#include "wendrix/ui/LanguageTable.h"
#include "wendrix/ui/OptionTable.h"
#include "wendrix/ui/QtPointers.h"
#include "wendrix/ui/RunFollower.h"
#include "wendrix/ui/StatusText.h"
#include "wendrix/web/DesktopRegistry.h"
#include "wendrix/web/DetachedStarter.h"
#include "wendrix/web/UrlOpenerLink.h"

#include <QMainWindow>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wendrix {
class StoredRunJournal;
}

class QAction;
namespace wendrix {
struct RunPlan;
}
namespace wendrix::ui {
class PreviewDialog;
}
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;

namespace wendrix::ui {

// The two texts the boxes start with.
inline constexpr const char* defaultSearchText = "\"http://www.cs.vu.nl/~torvel/\"";
inline constexpr const char* defaultReplaceText = "\"http://www.vu.nl/\"";

// Form1: the one working window. It owns the MainState and hands it, with its
// controls, to the engine's operations. Controls keep their design names; the menu
// arrays are indexed from 1, so index 0 of each array is unused. Every control, menu and
// menu item also has an objectName of its own, by which tests and tools find it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // dialogs answers the window's questions; null means real Qt dialogs. The drive
    // list reads its volumes from the kernel's mount table at mountInfoPath.
    explicit MainWindow(Dialogs* dialogs = nullptr,
                        const std::string& mountInfoPath = "/proc/self/mountinfo");
    ~MainWindow() override;

    // Form1's Load: captions, start values and the start directory, by default the
    // working directory; ends visible.
    void load(const std::string& startDirectory = std::filesystem::current_path().string());
    // Puts one language's captions on the window and its texts in force: only "NL" gives
    // Dutch, the code of a further catalogue that language, anything else English.
    void SetLanguage(const std::string& code);

    MainState& state() { return state_; }
    const MainState& state() const { return state_; }
    // How often the window looks up from its runs.
    void setRunPacing(RunPacing pacing) { runPacing_ = pacing; }

    std::array<QLineEdit*, 3> Text1{};
    std::array<QLabel*, 3> Label1{};
    DriveList* Drive1 = nullptr;
    DirectoryList* Dir1 = nullptr;
    FileList* File1 = nullptr;
    StatusText* Text2 = nullptr;
    QLineEdit* DDEText = nullptr;
    std::array<QFrame*, 5> Line{};
    std::array<QAction*, 5> dummy{};
    std::array<QAction*, 3> beheer{};
    QAction* undoItem = nullptr;    // in the file menu, above beheer(2)
    QAction* undoRunItem = nullptr; // above undoItem
    QAction* previewItem = nullptr; // above undoRunItem
    // instel(1..) are the options of optionTable, in its order; the separator and the
    // language menu follow them.
    static constexpr std::size_t instelSeparator = optionTable.size() + 1;
    static constexpr std::size_t instelLanguageMenu = optionTable.size() + 2;
    std::array<QAction*, instelLanguageMenu + 1> instel{};
    std::array<QAction*, 3> taal{};
    // After taal(2): an item for each further catalogue's language, by its code.
    std::vector<std::pair<std::string, QAction*>> otherLanguages;
    std::array<QAction*, 5> cr{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class TypedDirectory { Unchanged, Moved, NotApplied, Refused };

    void buildControls(const std::string& mountInfoPath);
    void buildBoxes(QWidget* form);
    void buildLists(QWidget* form, const std::string& mountInfoPath);
    void buildFrame(QWidget* form);
    void buildMenus();
    void buildFileMenu(QMenuBar& bar);
    void buildOptionsMenu(QMenuBar& bar);
    void buildLanguageMenu(QMenu& optionsMenu);
    void buildCreditsMenu(QMenuBar& bar);
    void connectHandlers();
    void resetOptions();
    void greyOptions();
    void uncheckOption(std::size_t row); // flag and mark of a row of optionTable

    // Event handlers, named after the events they answer.
    void text1Change(int index);
    void text1GotFocus(int index);
    void text1LostFocus(int index);
    void drive1Change();
    void dir1Change();
    void dummyClick(int index);
    void beheerClick(int index);
    void instelClick(int index);
    void taalClick(int index);
    void chooseLanguage(const std::string& code);
    void crClick(int index);
    void undoClick();
    void undoRunClick();
    void undoAndReport(int number);
    void previewClick();
    void applyPreview(const RunPlan& plan, PreviewDialog& dialog);
    // A run of the window's options from the directory list's directory, with its journal and
    // summary; with a plan, only what the plan picked, as it was picked.
    void runFromWindow(const RunPlan* plan);
    bool typedDirectoryReady();

    void applyCaption(CaptionTarget target, const QString& caption);
    static void fitLabel(QLabel& label, const QWidget& box);
    TypedDirectory applyTypedDirectory();
    void restoreDirectoryBox();
    void refreshLists();
    std::string comparisonText() const;
    void openHelp();
    PromptStyle promptStyle() const;

    MainState state_;
    std::unique_ptr<Dialogs> ownDialogs_;
    Dialogs* dialogs_;
    std::unique_ptr<QuestionsInBoxes> questions_; // a run's, in the window's boxes
    QtPointers pointers_;
    PosixFileOps files_;
    // What the credits menu hands web addresses through; the link is DDEText's.
    web::DesktopRegistry registry_;
    web::DetachedStarter starter_;
    web::UrlOpenerLink link_;
    std::unique_ptr<StoredRunJournal> journal_; // the last run's
    // Earlier runs' journals whose dropping of old runs still goes on: the next run does not
    // wait for it. Let go once done; the window's end waits for the rest.
    std::vector<std::unique_ptr<StoredRunJournal>> retiring_;
    RunTotals lastTotals_;
    RunPacing runPacing_;
    QString helpFile_;
};

// The window's own messages: those of the typed directory box and of the manual.
inline const char* notAbsoluteMessage() {
    return text::tr("Please type the directory as a full path, starting with / (or ~/ for your "
                    "home directory).");
}
inline std::string missingDirectoryMessage(const std::string& directory) {
    return text::fill(text::tr("This directory does not exist: %1"), {directory});
}
inline const char* manualMissingMessage() {
    return text::tr("The manual is not installed beside the program.");
}
// Qt opens files with xdg-open, which the window's package recommends rather than needs.
inline std::string manualNotOpenedMessage(const std::string& manual) {
    return text::fill(text::tr("No program to show the manual was found (xdg-open, of xdg-utils, "
                               "is not installed). Open it in a web browser: %1"),
                      {manual});
}
inline const char* typedNotAppliedMessage() {
    return text::tr("The directory box does not name a directory to work in.");
}

} // namespace wendrix::ui
