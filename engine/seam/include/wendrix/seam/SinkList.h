/*
 * Passes a run's calls on to a list of sinks by way of two private helpers: each() visits the
 * whole list, while first() stops at the first receiver it is given. The only state is the list of
 * pointers, set at construction and never changed. With an empty list records go nowhere, no stop
 * is asked for and both receivers are null.
 */
#pragma once
// Several printers of the same run: each record goes to each, in order. The lines and the
// occurrences go to the first that wants them; any may ask for a stop.

#include "wendrix/seam/RunSink.h"

#include <vector>

namespace wendrix {

class SinkList : public RunSink {
public:
    // The pointers are borrowed: each sink must outlive this list, and none may be null, since the
    // helpers dereference them unchecked.
    explicit SinkList(std::vector<RunSink*> sinks) : sinks_(std::move(sinks)) {}

    void collectingDirectory(const std::string& directory,
                             const std::vector<std::string>& subdirectories) override {
        each([&](RunSink& sink) { sink.collectingDirectory(directory, subdirectories); });
    }
    void subdirectoryAdded(std::size_t index) override {
        each([&](RunSink& sink) { sink.subdirectoryAdded(index); });
    }
    void directoriesListed(const DirectoriesListed& listed) override {
        each([&](RunSink& sink) { sink.directoriesListed(listed); });
    }
    void passBegins(const std::string& directory, const std::vector<std::string>& pages) override {
        each([&](RunSink& sink) { sink.passBegins(directory, pages); });
    }
    void pageBegins(std::size_t index) override {
        each([&](RunSink& sink) { sink.pageBegins(index); });
    }
    void pageDone(const PageDone& page) override {
        each([&](RunSink& sink) { sink.pageDone(page); });
    }
    void leftAlone(const LeftAlone& left) override {
        each([&](RunSink& sink) { sink.leftAlone(left); });
    }
    void note(const RunNote& note) override {
        each([&](RunSink& sink) { sink.note(note); });
    }
    void passEnded(const DirectoryDone& done) override {
        each([&](RunSink& sink) { sink.passEnded(done); });
    }
    void rulesWritten(const RulesWritten& rules) override {
        each([&](RunSink& sink) { sink.rulesWritten(rules); });
    }
    bool stopRequested() override {
        bool stop = false;
        // The sink is asked before stop is looked at, so a true from an earlier sink doesn't keep
        // later ones from being asked.
        each([&](RunSink& sink) { stop = sink.stopRequested() || stop; });
        return stop;
    }
    PageLines* pageLines() override {
        return first([](RunSink& sink) { return sink.pageLines(); });
    }
    OccurrenceListener* occurrences() override {
        return first([](RunSink& sink) { return sink.occurrences(); });
    }

private:
    template <typename Tell> void each(Tell tell) {
        for (RunSink* sink : sinks_)
            tell(*sink);
    }
    // The return type is spelled out because plain auto could not reconcile the sink's pointer
    // type with nullptr.
    template <typename Ask> auto first(Ask ask) -> decltype(ask(std::declval<RunSink&>())) {
        for (RunSink* sink : sinks_)
            if (auto* wanted = ask(*sink))
                return wanted;
        return nullptr;
    }

    std::vector<RunSink*> sinks_;
};

} // namespace wendrix
