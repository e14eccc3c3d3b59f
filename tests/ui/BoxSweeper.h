#pragma once
// For the tests that read what real Qt boxes show: every modal box that comes up while the
// sweeper lives is recorded (its main text and every other word on it) and answered, so that
// a run can ask one box after another.

#include "wendrix/ui/PreviewDialog.h"
#include "wendrix/ui/RunListDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace wendrix::testing {

// What one box showed: its message or prompt, and the other words on it (title, buttons,
// check, a list's captions and states), sorted. Data in a list (paths, texts typed, numbers,
// dates) is no word.
struct SweptBox {
    std::string text;
    std::vector<std::string> words;
};

inline SweptBox sweptBox(QWidget& box) {
    SweptBox swept;
    QString main;
    if (const auto* message = qobject_cast<QMessageBox*>(&box))
        main = message->text();
    else if (const auto* input = qobject_cast<QInputDialog*>(&box))
        main = input->labelText();
    swept.text = main.toStdString();
    const auto add = [&](const QString& word) {
        if (!word.isEmpty())
            swept.words.push_back(word.toStdString());
    };
    add(box.windowTitle());
    for (const QAbstractButton* button : box.findChildren<QAbstractButton*>())
        if (button->isVisible())
            add(button->text());
    for (const QLabel* label : box.findChildren<QLabel*>())
        if (label->isVisible() && label->text() != main)
            add(label->text());
    if (const auto* list = qobject_cast<ui::RunListDialog*>(&box)) {
        const QTableWidget* table = list->table();
        for (int column = 0; column < table->columnCount(); ++column)
            add(table->horizontalHeaderItem(column)->text());
        for (int row = 0; row < table->rowCount(); ++row) // the state, the last column
            add(table->item(row, table->columnCount() - 1)->text());
    }
    std::sort(swept.words.begin(), swept.words.end());
    return swept;
}

class BoxSweeper {
public:
    // answer gets each box with the number of boxes before it and what it showed.
    using Answer = std::function<void(QWidget& box, std::size_t index, const SweptBox& swept)>;

    explicit BoxSweeper(Answer answer) : answer_(std::move(answer)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    BoxSweeper(const BoxSweeper&) = delete;
    BoxSweeper& operator=(const BoxSweeper&) = delete;

    const std::vector<SweptBox>& boxes() const { return boxes_; }

private:
    // A box that stays up after its answer (one that is answered later) is answered once;
    // the preview once it has collected its list.
    void poll() {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || answering_)
            return;
        if (auto* preview = qobject_cast<ui::PreviewDialog*>(box); preview && preview->collecting())
            return;
        for (const QPointer<QWidget>& answered : answered_)
            if (answered == box)
                return;
        answering_ = true;
        answered_.emplace_back(box);
        boxes_.push_back(sweptBox(*box));
        answer_(*box, boxes_.size() - 1, boxes_.back());
        answering_ = false;
    }

    Answer answer_;
    QTimer timer_;
    std::vector<SweptBox> boxes_;
    std::vector<QPointer<QWidget>> answered_;
    bool answering_ = false;
};

// The usual answers.
inline void press(QWidget& box, QMessageBox::StandardButton button) {
    if (auto* message = qobject_cast<QMessageBox*>(&box); message && message->button(button))
        message->button(button)->click();
    else
        qobject_cast<QDialog*>(&box)->reject();
}
inline void typeAnswer(QWidget& box, const QString& answer) {
    auto* input = qobject_cast<QInputDialog*>(&box);
    input->setTextValue(answer);
    input->accept();
}

} // namespace wendrix::testing
