// File > Preview... on a real tree, on Qt's offscreen platform: how long until its list is
// open and complete, what checking a page and scrolling to the end cost then, the peak
// resident memory, and what typing into the filter costs the window: the longest the
// window's thread is held at once, and how long until the filtered list is shown. Run it beside
// wendrix-cli -n on the same tree, same texts and depth:
//   preview_bench DIRECTORY SEARCH REPLACE [DEPTH]
#include "wendrix/ui/MainWindow.h"
#include "wendrix/ui/PreviewDialog.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace wendrix;
using Clock = std::chrono::steady_clock;

class AnsweringDialogs : public Dialogs {
public:
    explicit AnsweringDialogs(std::string depth) : depth_(std::move(depth)) {}
    Answer messageBox(const std::string&, Buttons) override { return Answer::Ok; }
    std::optional<std::string> inputBox(const std::string&, const std::string&) override {
        return depth_;
    }

private:
    std::string depth_;
};

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double seconds(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return since(start);
}

// VmHWM: the most this process ever held resident, in MB.
long peakResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6)) / 1024;
    return -1;
}

// Serves the window's events for ms.
void serveFor(int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
}

// Types word into the filter over what it holds, a key every keyMs (60: faster than anyone
// types, so that the filter waits for the pause; 200: each key starts a filter that the next
// ends), then waits for the filtered list. A timer that ticks every millisecond finds the
// longest the window's thread was held at once: by a key, or by showing the list.
void measureTyping(ui::PreviewDialog& dialog, const QString& word, int keyMs) {
    QLineEdit& filter = *dialog.filter();
    bool shown = false;
    const QMetaObject::Connection listed =
        QObject::connect(&dialog, &ui::PreviewDialog::filterShown, [&] { shown = true; });
    double longest = 0;
    auto lastTick = Clock::now();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, since(lastTick));
        lastTick = Clock::now();
    });
    tick.start();
    filter.selectAll();
    const QString keys = word.isEmpty() ? QString(QChar(0)) : word;
    for (qsizetype at = 0; at < keys.size(); ++at) {
        if (at > 0)
            serveFor(keyMs);
        if (keys[at].isNull())
            filter.clear();
        else
            filter.insert(QString(keys[at]));
    }
    const auto lastKey = Clock::now();
    shown = false; // a key ends the filter of the one before: what is shown now is its list
    while (!shown)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double untilShown = since(lastKey);
    serveFor(5);
    QObject::disconnect(listed);
    std::printf("filter \"%s\", a key every %d ms: window held at most %.1f ms at once, list shown "
                "%.3f s after the last key, %d pages\n",
                word.toStdString().c_str(), keyMs, longest * 1000, untilShown,
                dialog.tree()->model()->rowCount());
}

// Once the list is open and complete: a page cleared and checked again, the view scrolled to
// its end and painted, the first page's diff shown.
void measureOpen(ui::PreviewDialog& dialog, double opened) {
    QTreeView& tree = *dialog.tree();
    QAbstractItemModel& model = *tree.model();
    if (model.rowCount() == 0) {
        std::printf("open %.3f s  nothing found\n", opened);
        dialog.closeButton()->click();
        return;
    }
    const QModelIndex first = model.index(0, 0);
    const double check = seconds([&] {
        model.setData(first, Qt::Unchecked, Qt::CheckStateRole);
        model.setData(first, Qt::Checked, Qt::CheckStateRole);
        QApplication::processEvents();
    });
    const double scroll = seconds([&] {
        tree.expand(model.index(model.rowCount() - 1, 0));
        tree.verticalScrollBar()->setValue(tree.verticalScrollBar()->maximum());
        tree.viewport()->repaint();
    });
    const double diff = seconds([&] {
        tree.setCurrentIndex(first);
        while (dialog.diffPane()->toPlainText().isEmpty())
            QApplication::processEvents();
    });
    std::printf("open %.3f s  totals \"%s\"  check+clear page %.4f s  scroll to end %.4f s  "
                "first diff %.4f s  peak %ld MB\n",
                opened, dialog.totals()->text().toStdString().c_str(), check, scroll, diff,
                peakResidentMb());
    for (const int keyMs : {60, 200})
        for (const char* word : {"vector", "string/", ""})
            measureTyping(dialog, QString::fromUtf8(word), keyMs);
    dialog.closeButton()->click();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: preview_bench DIRECTORY SEARCH REPLACE [DEPTH]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::string depth = argc > 4 ? argv[4] : "";
    std::filesystem::current_path(argv[1]);
    AnsweringDialogs dialogs(depth);
    ui::MainWindow form(&dialogs);
    form.load();
    form.Text1[0]->setText(QString::fromUtf8(argv[2]));
    form.Text1[1]->setText(QString::fromUtf8(argv[3]));
    if (!depth.empty())
        form.instel[2]->trigger();

    const auto start = Clock::now();
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<ui::PreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->collecting())
            return;
        poll.stop();
        measureOpen(*dialog, since(start));
    });
    poll.start();
    form.findChild<QAction*>("previewAction")->trigger();
    return 0;
}
