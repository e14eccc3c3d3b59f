// The drive list, the directory list, the file list and the directory box kept in step.
#include "wendrix/ui/MainWindow.h"

#include "wendrix/engine/Files.h"
#include "wendrix/ui/PathText.h"

#include <QDir>
#include <QLineEdit>

namespace wendrix::ui {

namespace {

// Only "/" is a drive root here: its path already ends in the separator.
bool isDriveRoot(const std::string& path) {
    return path == "/";
}

} // namespace

void MainWindow::drive1Change() {
    Dir1->goToDrive(Drive1->drive());
}

void MainWindow::dir1Change() {
    const std::string path = Dir1->path();
    File1->setFileName(path);
    const bool root = isDriveRoot(path);
    Text1[2]->setText(pathText(path + (root ? "" : "/") + File1->pattern()));
    state_.atDriveRoot = root;
    Drive1->showVolumeOf(path);
}

std::string MainWindow::comparisonText() const {
    return Dir1->path() + (state_.atDriveRoot ? "" : "/") + File1->pattern();
}

void MainWindow::text1LostFocus(int index) {
    if (index == 2)
        applyTypedDirectory();
}

void MainWindow::refreshLists() {
    Drive1->refresh();
    Dir1->setVolumes(Drive1->volumes());
    Dir1->refresh();
}

void MainWindow::restoreDirectoryBox() {
    Text1[2]->setText(pathText(comparisonText()));
}

MainWindow::TypedDirectory MainWindow::applyTypedDirectory() {
    std::string typed = pathBytes(Text1[2]->text());
    if (Text1[2]->text() == pathText(comparisonText()))
        return TypedDirectory::Unchanged;

    const std::size_t separator = typed.find('/');
    if (separator == std::string::npos) {
        // Not applied: the lists stay and the box keeps what was typed.
        refreshLists();
        return TypedDirectory::NotApplied;
    }
    std::string drivePart = typed.substr(0, separator);
    std::string rest = typed.substr(separator + 1);
    if (drivePart == "~") {
        drivePart.clear();
        rest = pathBytes(QDir::homePath()).substr(1) + "/" + rest;
    }
    if (!drivePart.empty()) {
        dialogs_->messageBox(notAbsoluteMessage(), Buttons::Ok);
        restoreDirectoryBox();
        return TypedDirectory::Refused;
    }
    // The box is always filled with the pattern, so an edited text often keeps it.
    if (rest.ends_with(File1->pattern()))
        rest.erase(rest.size() - File1->pattern().size());
    std::string target = "/" + rest;
    while (target.size() > 1 && target.back() == '/')
        target.pop_back();
    if (!isDirectory(target)) {
        dialogs_->messageBox(missingDirectoryMessage(target), Buttons::Ok);
        restoreDirectoryBox();
        return TypedDirectory::Refused;
    }
    Dir1->setPath(target);
    refreshLists();
    return TypedDirectory::Moved;
}

} // namespace wendrix::ui
