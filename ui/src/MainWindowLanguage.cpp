// The captions of the interface language, put on the window row by row.
#include "wendrix/ui/MainWindow.h"

#include "wendrix/text/Text.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace wendrix::ui {

// Every text of the program follows: the captions put on here, and the messages, questions
// and boxes, which are looked up when they are shown.
void MainWindow::SetLanguage(const std::string& code) {
    text::useLanguage(catalogueLanguage(code));
    for (const CaptionRow& row : captionTable)
        applyCaption(row.target, QString::fromUtf8(text::tr(row.english)));
    for (std::size_t i = 0; i < optionTable.size(); ++i)
        instel[i + 1]->setText(QString::fromUtf8(text::tr(optionTable[i].english)));
}

// A label grows to its caption in the font the desktop gives, up to the box it names, so
// that no caption is cut and no control moves; it never shrinks below its place.
void MainWindow::fitLabel(QLabel& label, const QWidget& box) {
    const QFontMetrics metrics(label.font());
    const int wanted = metrics.horizontalAdvance(label.text()) + 2 * label.margin() + 2;
    const int room = box.x() - label.x() - 2;
    label.resize(std::max(label.width(), std::min(wanted, room)),
                 std::max(label.height(), metrics.height()));
}

void MainWindow::applyCaption(CaptionTarget target, const QString& caption) {
    switch (target) {
    case CaptionTarget::SearchLabel:
    case CaptionTarget::ReplaceBoxLabel:
    case CaptionTarget::DirectoryLabel: {
        const int index = target == CaptionTarget::SearchLabel       ? 0
                          : target == CaptionTarget::ReplaceBoxLabel ? 1
                                                                     : 2;
        Label1[index]->setText(caption);
        fitLabel(*Label1[index], *Text1[index]);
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
    case CaptionTarget::CreditsMenu:
        dummy[4]->setText(caption);
        return;
    case CaptionTarget::DirectoryItem:
        beheer[1]->setText(caption);
        return;
    case CaptionTarget::ExitItem:
        beheer[2]->setText(caption);
        return;
    case CaptionTarget::PreviewItem:
        previewItem->setText(caption);
        return;
    case CaptionTarget::UndoItem:
        undoItem->setText(caption);
        return;
    case CaptionTarget::UndoRunItem:
        undoRunItem->setText(caption);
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
    case CaptionTarget::AboutItem:
        cr[1]->setText(caption);
        return;
    case CaptionTarget::UpgradeItem:
        cr[2]->setText(caption);
        return;
    case CaptionTarget::HomePageItem:
        cr[3]->setText(caption);
        return;
    case CaptionTarget::MailItem:
        cr[4]->setText(caption);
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
    case CaptionTarget::DriveListDescription:
        Drive1->setAccessibleDescription(caption);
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
