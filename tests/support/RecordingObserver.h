#pragma once

#include "wendrix/seam/RunSink.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix::testing {

// Records what a run tells its observer, one line of text per call, with paths shown
// relative to base; stops the run once stopAfter pages have begun.
class RecordingObserver : public RunSink {
public:
    void collectingDirectory(const std::string& directory,
                             const std::vector<std::string>& subdirectories) override {
        record("collect " + shown(directory) + " [" + joined(subdirectories, true) + "]");
    }
    void subdirectoryAdded(std::size_t index) override { record("add " + std::to_string(index)); }
    void passBegins(const std::string& directory, const std::vector<std::string>& pages) override {
        record("pass " + shown(directory) + " [" + joined(pages, false) + "]");
    }
    void pageBegins(std::size_t index) override {
        ++pagesBegun;
        record("begin " + std::to_string(index));
    }
    void pageDone(const PageDone& page) override {
        record("done " + std::to_string(page.index) + " " + std::to_string(page.replacements) +
               (page.saved ? " saved" : "") + (page.failed ? " failed" : ""));
    }
    void passEnded(const DirectoryDone& done) override {
        record("end " + shown(done.directory) + " " + std::to_string(done.total));
    }
    bool stopRequested() override { return stopAfter && pagesBegun >= *stopAfter; }
    PageLines* pageLines() override { return wantLines ? &lineRecorder_ : nullptr; }

    // The events of the given kinds only ("pass", "done", ...), in order.
    std::vector<std::string> only(const std::vector<std::string>& kinds) const {
        std::vector<std::string> kept;
        for (const std::string& event : events)
            for (const std::string& kind : kinds)
                if (event.starts_with(kind + " "))
                    kept.push_back(event);
        return kept;
    }

    std::string base; // shown as ".", and paths below it without it
    std::optional<std::size_t> stopAfter;
    bool wantLines = false;
    std::function<void(const std::string&)> onEvent; // sees every event as it comes
    std::vector<std::string> events;
    std::vector<std::string> lines; // of PageLines, when wanted
    std::size_t pagesBegun = 0;

private:
    // Every line of every page: "before => after", with " LF" when one ends it.
    class LineRecorder : public PageLines {
    public:
        explicit LineRecorder(RecordingObserver& owner) : owner_(owner) {}
        // "page PATH", and " as FILE" where the file rewritten is named otherwise.
        void pageBegins(const std::string& path, const std::string& file) override {
            const std::string shown = owner_.shown(path);
            owner_.lines.push_back("page " + shown + (file == shown ? "" : " as " + file));
        }
        void lineBegins(std::string_view before) override {
            before_ = before;
            after_.clear();
        }
        void piece(std::string_view text, bool) override { after_.append(text); }
        void lineEnds(bool endsWithLf) override {
            owner_.lines.push_back(before_ + " => " + after_ + (endsWithLf ? " LF" : ""));
        }
        void pageEnds() override { owner_.lines.push_back("page ends"); }

    private:
        RecordingObserver& owner_;
        std::string before_;
        std::string after_;
    };

    void record(std::string event) {
        if (onEvent)
            onEvent(event);
        events.push_back(std::move(event));
    }
    std::string shown(const std::string& path) const {
        if (!base.empty() && path.starts_with(base + "/"))
            return path.substr(base.size() + 1);
        return path == base ? std::string(".") : path;
    }
    std::string joined(const std::vector<std::string>& items, bool paths) const {
        std::string text;
        for (const std::string& item : items)
            text += (text.empty() ? "" : " ") + (paths ? shown(item) : item);
        return text;
    }

    LineRecorder lineRecorder_{*this};
};

} // namespace wendrix::testing
