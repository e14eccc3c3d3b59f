#include "wendrix/ui/MainWindow.h"

#include "info/ProgramInfo.h"
#include "wendrix/engine/Journal.h"
#include "wendrix/engine/Run.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/ui/HelpFile.h"
#include "wendrix/ui/InterfaceNumbers.h"
#include "wendrix/ui/PathText.h"
#include "wendrix/ui/QtDialogs.h"
#include "wendrix/ui/RunFollower.h"
#include "wendrix/ui/Twips.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QShortcut>
#include <QUrl>
#include <filesystem>

namespace wendrix::ui {

namespace {

QFont windowFont() {
    // The nearest available faces to the classic bitmap sans of the design.
    QFont font;
    font.setFamilies(
        {"MS Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans Condensed", "Sans Serif"});
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

QPalette redAndYellow(QPalette palette) {
    palette.setColor(QPalette::Window, QColor(255, 0, 0));
    palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    return palette;
}

// The user's date separator, read off the locale's short date format.
QString dateSeparator() {
    for (const QChar c : QLocale().dateFormat(QLocale::ShortFormat))
        if (!c.isLetter() && !c.isSpace())
            return c;
    return QStringLiteral("/");
}

} // namespace

MainWindow::MainWindow(Dialogs* dialogs, const std::string& mountInfoPath)
    : dialogs_(dialogs), pointers_(this) {
    setObjectName("Form1");
    if (!dialogs_) {
        ownDialogs_ = std::make_unique<QtDialogs>(this);
        dialogs_ = ownDialogs_.get();
    }
    questions_ = std::make_unique<QuestionsInBoxes>(*dialogs_);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(":/wendrix/icon.png"));
    setFont(windowFont());
    buildControls(mountInfoPath);
    buildMenus();
    connectHandlers();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls(const std::string& mountInfoPath) {
    auto* form = new QWidget(this);
    form->setObjectName("controlsPanel");
    form->setAutoFillBackground(true);
    form->setPalette(redAndYellow(form->palette()));
    // The window cannot be resized; the frame of lists ends at 3240 twips.
    form->setFixedSize(px(4545 - 120), px(3360));
    setCentralWidget(form);
    buildBoxes(form);
    buildLists(form, mountInfoPath);
    buildFrame(form);

    QWidget::setTabOrder(Text1[0], Text1[1]);
    QWidget::setTabOrder(Text1[1], Text1[2]);
    QWidget::setTabOrder(Text1[2], Drive1);
    QWidget::setTabOrder(Drive1, Dir1);
    QWidget::setTabOrder(Dir1, File1);
}

void MainWindow::buildBoxes(QWidget* form) {
    struct LabelledBox {
        QRect labelRect;
        const char* labelName;
        const char* boxName;
    };
    const std::array<LabelledBox, 3> boxes{{
        {twipsRect(240, 120, 1215, 255), "searchLabel", "searchBox"},
        {twipsRect(240, 480, 1350, 195), "replaceLabel", "replaceBox"},
        {twipsRect(240, 840, 1215, 195), "directoryLabel", "directoryBox"},
    }};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(form);
        Label1[i]->setObjectName(boxes[i].labelName);
        Label1[i]->setGeometry(boxes[i].labelRect);
        Label1[i]->setAutoFillBackground(true);
        Text1[i] = new QLineEdit(QStringLiteral("Text1"), form);
        Text1[i]->setObjectName(boxes[i].boxName);
        Text1[i]->setGeometry(twipsRect(1680, 120 + 360 * i, 2655, 285));
        Label1[i]->setBuddy(Text1[i]);
    }

    // The two hidden boxes take no focus.
    Text2 = new StatusText(form);
    Text2->setObjectName("statusBox");
    Text2->setGeometry(twipsRect(360, 3360, 5775, 285));
    Text2->setFocusPolicy(Qt::NoFocus);
    DDEText = new QLineEdit(form);
    DDEText->setObjectName("browserLinkBox");
    DDEText->setGeometry(twipsRect(3480, 120, 1215, 495));
    DDEText->setFocusPolicy(Qt::NoFocus);
    DDEText->hide();
}

void MainWindow::buildLists(QWidget* form, const std::string& mountInfoPath) {
    Drive1 = new DriveList(form, mountInfoPath);
    Drive1->setObjectName("driveList");
    Drive1->setGeometry(twipsRect(2280, 2760, 1935, 315));
    Dir1 = new DirectoryList(form);
    Dir1->setObjectName("directoryList");
    Dir1->setGeometry(twipsRect(2280, 1320, 1935, 1380));
    Dir1->setVolumes(Drive1->volumes());
    File1 = new FileList(form);
    File1->setObjectName("fileList");
    File1->setGeometry(twipsRect(360, 1320, 1695, 1785));
}

// Line1..Line4: the frame around the three lists (bottom, left, right, top), in the
// default line colour.
void MainWindow::buildFrame(QWidget* form) {
    struct Edge {
        QRect rect;
        const char* name;
    };
    const std::array<Edge, 5> edges{{
        {},
        {twipsRect(240, 3240, 4080 + 15, 15), "frameBottomLine"},
        {twipsRect(240, 1200, 15, 2040 + 15), "frameLeftLine"},
        {twipsRect(4320, 1200, 15, 2040 + 15), "frameRightLine"},
        {twipsRect(240, 1200, 4080 + 15, 15), "frameTopLine"},
    }};
    for (int i = 1; i <= 4; ++i) {
        Line[i] = new QFrame(form);
        Line[i]->setObjectName(edges[i].name);
        // A line runs along the longer side of its rectangle.
        const QRect& rect = edges[i].rect;
        Line[i]->setFrameShape(rect.width() > rect.height() ? QFrame::HLine : QFrame::VLine);
        Line[i]->setFrameShadow(QFrame::Plain);
        QPalette black = Line[i]->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        Line[i]->setPalette(black);
        Line[i]->setGeometry(rect);
    }
}

void MainWindow::connectHandlers() {
    for (int i = 0; i < 3; ++i) {
        connect(Text1[i], &QLineEdit::textChanged, this, [this, i] { text1Change(i); });
        Text1[i]->installEventFilter(this);
    }
    connect(Drive1, &DriveList::changed, this, &MainWindow::drive1Change);
    connect(Dir1, &DirectoryList::changed, this, &MainWindow::dir1Change);
    connect(dummy[2], &QAction::triggered, this, [this] { dummyClick(2); });
    for (int i = 1; i <= 2; ++i)
        connect(beheer[i], &QAction::triggered, this, [this, i] { beheerClick(i); });
    connect(undoItem, &QAction::triggered, this, &MainWindow::undoClick);
    connect(undoRunItem, &QAction::triggered, this, &MainWindow::undoRunClick);
    connect(previewItem, &QAction::triggered, this, &MainWindow::previewClick);
    // The preview takes the run's scope, so it may be asked for exactly when the run may.
    connect(dummy[2], &QAction::changed, this,
            [this] { previewItem->setEnabled(dummy[2]->isEnabled()); });
    for (int i = 1; i <= static_cast<int>(optionTable.size()); ++i)
        connect(instel[i], &QAction::triggered, this, [this, i] { instelClick(i); });
    for (int i = 1; i <= 2; ++i)
        connect(taal[i], &QAction::triggered, this, [this, i] { taalClick(i); });
    for (const auto& [language, item] : otherLanguages)
        connect(item, &QAction::triggered, this, [this, code = language] { chooseLanguage(code); });
    for (int i = 1; i <= 4; ++i)
        connect(cr[i], &QAction::triggered, this, [this, i] { crClick(i); });
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setObjectName("helpShortcut");
    connect(help, &QShortcut::activated, this, &MainWindow::openHelp);
}

void MainWindow::load(const std::string& startDirectory) {
    state_.languageCode = 'E';
    SetLanguage("E");

    adjustSize();
    setFixedSize(sizeHint());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move((screen.width() - frameGeometry().width()) / 2,
         (screen.height() - frameGeometry().height()) / 2);

    const QString separator = dateSeparator();
    setWindowTitle(QStringLiteral("Wendrix ") + QString::fromUtf8(versionCaption) +
                   QDate::currentDate().toString("dd" + separator + "MM" + separator + "yy"));

    // The start drive is the volume of the start directory, and its current directory
    // is the start directory itself.
    Drive1->setDrive(volumeOf(startDirectory, Drive1->volumes()));
    Dir1->setPath(startDirectory);
    File1->setPattern("*.htm");
    Text1[2]->setText(pathText(Dir1->path() + "/" + File1->pattern()));
    Text1[0]->setText(defaultSearchText);
    Text1[1]->setText(defaultReplaceText);
    state_.atDriveRoot = false;
    dummy[2]->setEnabled(false);

    resetOptions();
    taal[2]->setChecked(true);
    Text2->hide();
    state_.lineBreak = '\r';
    helpFile_ = findHelpFile(QCoreApplication::applicationDirPath());

    show();
    Text1[0]->setFocus(Qt::OtherFocusReason);
    text1GotFocus(0);
}

namespace {

// An Alt combination that no menu took (Alt+O in Dutch, where no menu has that key) is no
// text: it must not type its letter into the box.
bool strayAltKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return held == Qt::AltModifier && !key->text().isEmpty();
}

} // namespace

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 3; ++i) {
        if (watched != Text1[i])
            continue;
        if (strayAltKey(event))
            return true;
        if (event->type() == QEvent::FocusIn)
            text1GotFocus(i);
        else if (event->type() == QEvent::FocusOut) {
            // Opening a menu or switching windows is not leaving the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                text1LostFocus(i);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::text1Change(int index) {
    dummy[2]->setEnabled(true);
    const std::string text = Text1[index]->text().toStdString();
    if (index == 0)
        state_.searchText = text; // as typed: the run decides how to match it
    else if (index == 1)
        state_.replaceText = text;
}

void MainWindow::text1GotFocus(int index) {
    // Caret to the start, then select to the end, so that typing replaces the text.
    QLineEdit* box = Text1[index];
    box->home(false);
    box->end(true);
}

// A directory typed but not yet applied must not leave the run in the old one.
bool MainWindow::typedDirectoryReady() {
    switch (applyTypedDirectory()) {
    case TypedDirectory::Unchanged:
    case TypedDirectory::Moved:
        return true;
    case TypedDirectory::NotApplied:
        dialogs_->messageBox(typedNotAppliedMessage(), Buttons::Ok);
        return false;
    case TypedDirectory::Refused:
        return false;
    }
    return false;
}

void MainWindow::dummyClick(int index) {
    if (index != 2 || !typedDirectoryReady())
        return;
    runFromWindow(nullptr);
}

PromptStyle MainWindow::promptStyle() const {
    return {state_.lineBreak, state_.lineLabel, state_.replaceLabel};
}

void MainWindow::runFromWindow(const RunPlan* plan) {
    RunFollower follower(*this, *Dir1, *File1, *Text2, state_, runPacing_);
    RunBoxes boxes(*dialogs_, follower);
    RunServices services{*questions_, boxes, files_, pointers_, promptStyle()};
    QElapsedTimer timer;
    timer.start();
    // Every run can be undone: its journal costs a link per page replaced. It is kept beyond
    // its run, so that dropping the oldest runs, which starts when the run is over, goes on
    // beside the report, not before it, and beside the next run too where it takes that
    // long (a journal full of many small pages has thousands of files to free).
    if (journal_)
        retiring_.push_back(std::move(journal_));
    std::erase_if(retiring_, [](const auto& journal) { return !journal->upkeepGoesOn(); });
    RunRequest request = state_;
    request.where.askDepth = !plan; // the depth of a plan is its preview's
    RunOutcome outcome = Run(request, {{Dir1->path(), {}, std::nullopt, {}}}, services, plan);
    journal_ = std::move(outcome.journal);
    follower.catchUp();
    lastTotals_ = outcome.totals;
    // One summary instead of a box per directory, and instead of the report of a stopped
    // run, which says so; errors the user chose not to see are listed in it, with or without
    // Message.
    const bool stopped = lastTotals_.stopped || boxes.stopAnswered();
    if (((boxes.manyDirectories() || stopped) && state_.reportWhenDone) ||
        !boxes.unshownErrors().empty())
        dialogs_->messageBox(
            messages::runSummary({lastTotals_.replacements, lastTotals_.pagesChanged,
                                  lastTotals_.directories, lastTotals_.failures,
                                  static_cast<double>(timer.elapsed()) / 1000,
                                  boxes.unshownErrors(), stopped, interfaceNumbers}),
            Buttons::Ok);
}

void MainWindow::beheerClick(int index) {
    if (index == 2)
        close();
}

void MainWindow::taalClick(int index) {
    chooseLanguage(index == 1 ? "NL" : "E");
}

void MainWindow::chooseLanguage(const std::string& code) {
    taal[1]->setChecked(code == "NL");
    taal[2]->setChecked(code == "E");
    for (const auto& [language, item] : otherLanguages)
        item->setChecked(language == code);
    state_.languageCode = code;
    SetLanguage(state_.languageCode);
}

void MainWindow::openHelp() {
    if (helpFile_.isEmpty()) {
        dialogs_->messageBox(manualMissingMessage(), Buttons::Ok);
        return;
    }
    // Without an opener or a browser the desktop says nothing; the user still gets the way
    // to the manual.
    bool opened = false;
    {
        const text::UsersLanguageForPrograms usersLanguage; // for the opener and the browser
        opened = QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile_));
    }
    if (!opened)
        dialogs_->messageBox(manualNotOpenedMessage(helpFile_.toStdString()), Buttons::Ok);
}

} // namespace wendrix::ui
