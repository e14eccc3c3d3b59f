#pragma once
// For the tests of File > Preview...: opens the preview on a site and hands its dialog to
// look at once its list is collected.

#include "BoxAnswerer.h"
#include "WindowFixture.h"

#include "wendrix/ui/PreviewDialog.h"

#include <QAction>
#include <QPushButton>
#include <QTreeView>
#include <functional>

namespace wendrix::testing {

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
