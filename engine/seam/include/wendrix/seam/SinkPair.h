/*
 * Joins two sinks into one, so that code taking a single RunSink can feed both. Forwarded records
 * reach first_ and return before second_ sees them, on the caller's thread. Requests for a
 * receiver or a stop turn to second_ only when first_ has not settled the answer.
 */
#pragma once
// Two printers of the same run: each record goes to both, in order. The lines and the
// occurrences go to the first that wants them; either may ask for a stop.

#include "wendrix/seam/RunSink.h"

namespace wendrix {

class SinkPair : public RunSink {
public:
    // Only references are kept, so both sinks must outlive the pair. The order of the arguments
    // matters: it decides who hears first and whose receiver wins.
    SinkPair(RunSink& first, RunSink& second) : first_(first), second_(second) {}

    void collectingDirectory(const std::string& directory,
                             const std::vector<std::string>& subdirectories) override {
        first_.collectingDirectory(directory, subdirectories);
        second_.collectingDirectory(directory, subdirectories);
    }
    void subdirectoryAdded(std::size_t index) override {
        first_.subdirectoryAdded(index);
        second_.subdirectoryAdded(index);
    }
    void directoriesListed(const DirectoriesListed& listed) override {
        first_.directoriesListed(listed);
        second_.directoriesListed(listed);
    }
    void passBegins(const std::string& directory, const std::vector<std::string>& pages) override {
        first_.passBegins(directory, pages);
        second_.passBegins(directory, pages);
    }
    void pageBegins(std::size_t index) override {
        first_.pageBegins(index);
        second_.pageBegins(index);
    }
    void pageDone(const PageDone& page) override {
        first_.pageDone(page);
        second_.pageDone(page);
    }
    void leftAlone(const LeftAlone& left) override {
        first_.leftAlone(left);
        second_.leftAlone(left);
    }
    void note(const RunNote& note) override {
        first_.note(note);
        second_.note(note);
    }
    void passEnded(const DirectoryDone& done) override {
        first_.passEnded(done);
        second_.passEnded(done);
    }
    // Once first_ answers true, second_ is not asked at all in that call.
    bool stopRequested() override { return first_.stopRequested() || second_.stopRequested(); }
    PageLines* pageLines() override {
        // Asked once and held, so the pointer tested is the one returned; if both sinks want the
        // lines, second_ gets none.
        PageLines* lines = first_.pageLines();
        return lines ? lines : second_.pageLines();
    }
    OccurrenceListener* occurrences() override {
        // The choice is separate from that of pageLines(): one sink may take the lines and the
        // other the occurrences.
        OccurrenceListener* listener = first_.occurrences();
        return listener ? listener : second_.occurrences();
    }

private:
    RunSink& first_;
    RunSink& second_;
};

} // namespace wendrix
