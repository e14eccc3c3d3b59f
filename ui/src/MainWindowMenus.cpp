// The menu bar: File, Action, Options (with the language menu) and the credits. Their
// captions are put on by SetLanguage.
#include "wendrix/ui/MainWindow.h"

#include "wendrix/text/Text.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace wendrix::ui {

namespace {

QAction* addNamedAction(QMenu& menu, const char* name) {
    // The action starts without a caption, which is put on later; the menu owns it, so pointers
    // kept to it stay valid as long as the menu does.
    QAction* item = menu.addAction(QString());
    item->setObjectName(name);
    return item;
}

// A menu and the action that opens it, named name and name + "Action".
template <class Parent> QMenu* addNamedMenu(Parent& parent, const QString& name) {
    QMenu* menu = parent.addMenu(QString());
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name + "Action");
    return menu;
}

} // namespace

// The order of these calls is the order in the bar. Slots 1, 3 and 4 of dummy hold the action that
// opens a menu, while slot 2 is a plain action in the bar itself, with no menu below it.
void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("menuBar");
    buildFileMenu(*bar);
    dummy[2] = bar->addAction(QString());
    dummy[2]->setObjectName("runAction");
    buildOptionsMenu(*bar);
    buildCreditsMenu(*bar);
}

void MainWindow::buildFileMenu(QMenuBar& bar) {
    QMenu* fileMenu = addNamedMenu(bar, "fileMenu");
    dummy[1] = fileMenu->menuAction();
    beheer[1] = addNamedAction(*fileMenu, "directoryAction");
    // Hidden, yet it has to exist, because applyCaption writes a caption to beheer[1] all the
    // same; the same holds for cr[4].
    beheer[1]->setVisible(false);
    previewItem = addNamedAction(*fileMenu, "previewAction");
    previewItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    undoRunItem = addNamedAction(*fileMenu, "undoRunAction");
    undoItem = addNamedAction(*fileMenu, "undoAction");
    beheer[2] = addNamedAction(*fileMenu, "exitAction");
}

void MainWindow::buildOptionsMenu(QMenuBar& bar) {
    QMenu* optionsMenu = addNamedMenu(bar, "optionsMenu");
    dummy[3] = optionsMenu->menuAction();
    // Row i of optionTable has its item in instel[i + 1], so row 0 is instel[1]. SetLanguage,
    // instelClick and greyOptions count on this shift, and the slots for the separator and the
    // language menu must lie beyond the last option.
    for (std::size_t i = 0; i < optionTable.size(); ++i) {
        instel[i + 1] = addNamedAction(*optionsMenu, optionTable[i].objectName);
        instel[i + 1]->setCheckable(true);
    }
    instel[instelSeparator] = optionsMenu->addSeparator();
    instel[instelSeparator]->setObjectName("optionsSeparator");
    buildLanguageMenu(*optionsMenu);
}

void MainWindow::buildLanguageMenu(QMenu& optionsMenu) {
    QMenu* languageMenu = addNamedMenu(optionsMenu, "languageMenu");
    instel[instelLanguageMenu] = languageMenu->menuAction();
    taal[1] = addNamedAction(*languageMenu, "dutchAction");
    taal[2] = addNamedAction(*languageMenu, "englishAction");
    taal[1]->setCheckable(true);
    taal[2]->setCheckable(true);
    for (const std::string& language : text::catalogueLanguages()) {
        // Dutch already has its fixed item in taal[1], so a second one is not made.
        if (language == "nl")
            continue;
        // When the lookup gives back the key itself, there is no own name to show and the item
        // carries the language code instead. The text is set here because applyCaption has no case
        // for these items.
        const std::string name = text::inLanguage(language, ownLanguageItem);
        QAction* item = addNamedAction(*languageMenu, (language + "LanguageAction").c_str());
        item->setText(QString::fromUtf8(name == ownLanguageItem ? language : name));
        item->setCheckable(true);
        otherLanguages.emplace_back(language, item);
    }
}

void MainWindow::buildCreditsMenu(QMenuBar& bar) {
    QMenu* creditsMenu = addNamedMenu(bar, "creditsMenu");
    dummy[4] = creditsMenu->menuAction();
    cr[1] = addNamedAction(*creditsMenu, "aboutAction");
    cr[2] = addNamedAction(*creditsMenu, "upgradeAction");
    cr[3] = addNamedAction(*creditsMenu, "homePageAction");
    cr[4] = addNamedAction(*creditsMenu, "mailAction");
    cr[4]->setVisible(false);
}

// The marks and flags an option starts with.
void MainWindow::resetOptions() {
    for (std::size_t i = 0; i < optionTable.size(); ++i) {
        state_.*optionTable[i].flag = optionTable[i].startsChecked;
        instel[i + 1]->setChecked(optionTable[i].startsChecked);
    }
    // Greying comes after the loop because it reads the flags of other rows, which must all have
    // their starting value by then.
    greyOptions();
}

// The index counts from 1, as instel does. Only switching an option on unchecks others; switching
// it off just greys anew. The loop also passes the clicked row, so excludeEachOther must be false
// for a row with itself, or the click would undo itself.
void MainWindow::instelClick(int index) {
    // Qt has already moved the check mark; the flag follows it.
    const OptionRow& clicked = optionTable[static_cast<std::size_t>(index) - 1];
    state_.*clicked.flag = instel[index]->isChecked();
    if (state_.*clicked.flag)
        for (std::size_t i = 0; i < optionTable.size(); ++i)
            if (excludeEachOther(clicked, optionTable[i]))
                uncheckOption(i);
    greyOptions();
}

void MainWindow::uncheckOption(std::size_t row) {
    state_.*optionTable[row].flag = false;
    instel[row + 1]->setChecked(false);
}

// An option is greyed while another that makes it mean nothing is on, and greyed and
// unchecked while the one it needs is off.
void MainWindow::greyOptions() {
    // One pass in table order: a row unchecked here counts as off for the rows after it, but those
    // before it have been judged already. A row that can lose its own flag here therefore belongs
    // before the rows that depend on it.
    for (std::size_t i = 0; i < optionTable.size(); ++i) {
        const OptionRow& row = optionTable[i];
        const bool alone = row.needs != nullptr && !(state_.*row.needs);
        if (alone)
            uncheckOption(i);
        const bool greyed =
            alone || std::any_of(optionTable.begin(), optionTable.end(), [&](const auto& on) {
                return on.greys == row.flag && state_.*on.flag;
            });
        instel[i + 1]->setEnabled(!greyed);
    }
}

} // namespace wendrix::ui
