// The captions of the two interface languages, put on the window row by row.
#include "wendrix/ui/MainWindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

namespace wendrix::ui {

void MainWindow::SetLanguage(const std::string& code) {
    const bool dutch = isDutch(code);
    for (const CaptionRow& row : captionTable)
        applyCaption(row.target, QString::fromUtf8(dutch ? row.dutch : row.english));
    for (std::size_t i = 0; i < optionTable.size(); ++i)
        instel[i + 1]->setText(
            QString::fromUtf8(dutch ? optionTable[i].dutch : optionTable[i].english));
}

void MainWindow::applyCaption(CaptionTarget target, const QString& caption) {
    switch (target) {
    case CaptionTarget::SearchLabel:
        Label1[0]->setText(caption);
        Text1[0]->setAccessibleName(caption);
        return;
    case CaptionTarget::ReplaceBoxLabel:
    case CaptionTarget::DirectoryLabel: {
        // These two labels size themselves to their caption.
        const int index = target == CaptionTarget::ReplaceBoxLabel ? 1 : 2;
        Label1[index]->setText(caption);
        Label1[index]->resize(Label1[index]->sizeHint());
        Text1[index]->setAccessibleName(caption);
        return;
    }
    case CaptionTarget::FileMenu:
        dummy[1]->setText(caption);
        return;
    case CaptionTarget::ActionMenu:
        dummy[2]->setText(caption);
        return;
    case CaptionTarget::OptionsMenu:
        dummy[3]->setText(caption);
        return;
    case CaptionTarget::ExitItem:
        beheer[2]->setText(caption);
        return;
    case CaptionTarget::UndoItem:
        undoItem->setText(caption);
        return;
    case CaptionTarget::LanguageMenu:
        instel[instelLanguageMenu]->setText(caption);
        return;
    case CaptionTarget::DutchItem:
        taal[1]->setText(caption);
        return;
    case CaptionTarget::EnglishItem:
        taal[2]->setText(caption);
        return;
    case CaptionTarget::PromptLineLabel:
        state_.lineLabel = caption.toStdString();
        return;
    case CaptionTarget::PromptReplaceLabel:
        state_.replaceLabel = caption.toStdString();
        return;
    case CaptionTarget::DriveListName:
        Drive1->setAccessibleName(caption);
        return;
    case CaptionTarget::DirectoryListName:
        Dir1->setAccessibleName(caption);
        return;
    case CaptionTarget::FileListName:
        File1->setAccessibleName(caption);
        return;
    }
}

} // namespace wendrix::ui
