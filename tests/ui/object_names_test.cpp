// The window's objects are found by name: the given names of the program still lead to
// them, and nothing the program puts on the window is left without a name of its own.
#include "WindowFixture.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <set>

namespace wendrix::testing {
namespace {

using window_object_names = WindowFixture;

TEST_F(window_object_names, the_given_names_lead_to_the_named_controls) {
    ui::MainWindow& form = start();
    const std::vector<std::pair<QObject*, const char*>> given{
        {form.Label1[0], "searchLabel"},
        {form.Label1[1], "replaceLabel"},
        {form.Label1[2], "directoryLabel"},
        {form.Text1[0], "searchBox"},
        {form.Text1[1], "replaceBox"},
        {form.Text1[2], "directoryBox"},
        {form.Text2, "statusBox"},
        {form.DDEText, "browserLinkBox"},
        {form.Drive1, "driveList"},
        {form.Dir1, "directoryList"},
        {form.File1, "fileList"},
        {form.Line[1], "frameBottomLine"},
        {form.Line[2], "frameLeftLine"},
        {form.Line[3], "frameRightLine"},
        {form.Line[4], "frameTopLine"},
        {form.dummy[1], "fileMenuAction"},
        {form.dummy[2], "runAction"},
        {form.dummy[3], "optionsMenuAction"},
        {form.dummy[4], "creditsMenuAction"},
        {form.beheer[1], "directoryAction"},
        {form.undoItem, "undoAction"},
        {form.beheer[2], "exitAction"},
        {form.instel[1], "caseSensitiveAction"},
        {form.instel[2], "subdirectoriesAction"},
        {form.instel[3], "confirmEachAction"},
        {form.instel[4], "reportWhenDoneAction"},
        {form.instel[5], "keepBackupAction"},
        {form.instel[ui::MainWindow::instelSeparator], "optionsSeparator"},
        {form.instel[ui::MainWindow::instelLanguageMenu], "languageMenuAction"},
        {form.taal[1], "dutchAction"},
        {form.taal[2], "englishAction"},
        {form.cr[1], "aboutAction"},
        {form.cr[2], "upgradeAction"},
        {form.cr[3], "homePageAction"},
        {form.cr[4], "mailAction"},
    };
    for (const auto& [object, name] : given) {
        EXPECT_NE(object, nullptr) << name;
        EXPECT_EQ(object, form.findChild<QObject*>(name)) << name;
    }
}

void addMenuItems(const QList<QAction*>& items, std::vector<QObject*>& objects) {
    for (QAction* item : items) {
        objects.push_back(item);
        if (QMenu* menu = item->menu()) {
            objects.push_back(menu);
            addMenuItems(menu->actions(), objects);
        }
    }
}

// What the program puts on the window: the window's own widgets, the controls on its form,
// and every menu and item reached from the menu bar. Qt's helpers inside them (viewports,
// scroll bars, the menu bar's overflow menu) are Qt's, not the program's.
std::vector<QObject*> programObjects(ui::MainWindow& form) {
    std::vector<QObject*> objects;
    for (QWidget* parent : {static_cast<QWidget*>(&form), form.centralWidget()})
        for (QWidget* widget : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            objects.push_back(widget);
    addMenuItems(form.menuBar()->actions(), objects);
    return objects;
}

std::string described(QObject* object) {
    std::string text = object->metaObject()->className();
    if (auto* item = qobject_cast<QAction*>(object))
        text += " \"" + item->text().toStdString() + "\"";
    return text;
}

TEST_F(window_object_names, every_control_menu_and_menu_item_has_a_name_of_its_own) {
    ui::MainWindow& form = start();
    const std::vector<QObject*> objects = programObjects(form);
    // The walk reaches the form, the menu bar and the deepest menu.
    for (QObject* reached :
         std::initializer_list<QObject*>{form.centralWidget(), form.menuBar(), form.File1,
                                         form.Line[4], form.taal[2], form.dummy[2], form.cr[4]})
        ASSERT_NE(std::find(objects.begin(), objects.end(), reached), objects.end())
            << described(reached);

    std::set<QString> names;
    for (QObject* object : objects) {
        const QString name = object->objectName();
        EXPECT_FALSE(name.isEmpty()) << described(object) << " has no name";
        EXPECT_TRUE(name.isEmpty() || names.insert(name).second)
            << "two objects are named " << name.toStdString();
    }
}

} // namespace
} // namespace wendrix::testing
