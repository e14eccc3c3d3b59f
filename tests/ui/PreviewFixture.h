#pragma once
// For the tests of File > Preview...: opens the preview on a site and hands its dialog to
// look at once its list is collected.

#include "BoxAnswerer.h"
#include "WindowFixture.h"

#include "support/FakeWindow.h"
#include "wendrix/fs/PosixFileOps.h"
#include "wendrix/ui/PreviewDialog.h"
#include "wendrix/walk/Action.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <functional>

namespace wendrix::testing {

// Fills model with the occurrences of old, to be replaced by new, in the pages of site, as
// a preview with threads collects them; paths are shown below site where belowSite is.
inline void collectPreview(ui::PreviewModel& model, const std::string& site,
                           std::size_t threads = 1, bool belowSite = false) {
    MainState state;
    state.searchText = "old";
    state.replaceText = "new";
    state.dryRun = true;
    state.reportWhenDone = false;
    state.threads = threads;
    ScriptedDialogs dialogs;
    RecordingPointers pointers;
    PosixFileOps files;
    if (belowSite)
        model.showPathsBelow(site);
    RunContext run(dialogs, pointers, model, files);
    RunFrom(state, run, site);
    model.published();
}

class PreviewFixture : public WindowFixture {
protected:
    // The window with its search and replace texts typed.
    ui::MainWindow& startSearching(const QString& search, const QString& replace) {
        ui::MainWindow& form = start();
        type(findBox(form, "searchBox"), search);
        type(findBox(form, "replaceBox"), replace);
        return form;
    }

    // Opens the preview and hands its dialog to look once its list is collected.
    static void preview(ui::MainWindow& form, const std::function<void(ui::PreviewDialog&)>& look) {
        BoxAnswerer answerer(
            [&](QWidget* shown) {
                auto* dialog = qobject_cast<ui::PreviewDialog*>(shown);
                ASSERT_NE(dialog, nullptr);
                look(*dialog);
                dialog->closeButton()->click();
            },
            [](QWidget* shown) {
                auto* dialog = qobject_cast<ui::PreviewDialog*>(shown);
                return dialog && !dialog->collecting();
            });
        findAction(form, "previewAction")->trigger();
    }

    // Types text into the filter at once and waits for the list it keeps.
    static void filterBy(ui::PreviewDialog& dialog, const QString& text) {
        QSignalSpy shown(&dialog, &ui::PreviewDialog::filterShown);
        dialog.filter()->setText(text);
        ASSERT_TRUE(shown.wait(5000)) << "no list for " << text.toStdString();
    }

    static QModelIndex pageRow(const ui::PreviewDialog& dialog, const QString& name) {
        const QAbstractItemModel* model = dialog.tree()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex page = model->index(row, 0);
            if (page.data().toString() == name) // below the start directory
                return page;
        }
        ADD_FAILURE() << "no row for " << name.toStdString();
        return {};
    }
};

} // namespace wendrix::testing
