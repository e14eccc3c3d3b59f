/*
 * Lets sinks be stacked: a derived class overrides the calls it adds to and hands the record on
 * through the base version, while calls it doesn't override go straight to the inner sink.
 */
#pragma once

#include "wendrix/seam/RunSink.h"

namespace wendrix {

// Passes every record on to the sink inside: the base of a printer that adds to some
// records what it shows of them.
class ForwardingSink : public RunSink {
public:
    // Keeps a reference and takes no ownership, so inner must outlive this object.
    explicit ForwardingSink(RunSink& inner) : inner_(inner) {}

    void collectingDirectory(const std::string& directory,
                             const std::vector<std::string>& subdirectories) override {
        inner_.collectingDirectory(directory, subdirectories);
    }
    void subdirectoryAdded(std::size_t index) override { inner_.subdirectoryAdded(index); }
    void directoriesListed(const DirectoriesListed& listed) override {
        inner_.directoriesListed(listed);
    }
    void passBegins(const std::string& directory, const std::vector<std::string>& pages) override {
        inner_.passBegins(directory, pages);
    }
    void pageBegins(std::size_t index) override { inner_.pageBegins(index); }
    void pageDone(const PageDone& page) override { inner_.pageDone(page); }
    void leftAlone(const LeftAlone& left) override { inner_.leftAlone(left); }
    void note(const RunNote& note) override { inner_.note(note); }
    void rulesWritten(const RulesWritten& rules) override { inner_.rulesWritten(rules); }
    void passEnded(const DirectoryDone& done) override { inner_.passEnded(done); }
    // The answer is the inner sink's; an override that ignores it would hide a stop requested
    // further in.
    bool stopRequested() override { return inner_.stopRequested(); }
    // Hands out the inner sink's own pointer, so calls made through it bypass this layer.
    PageLines* pageLines() override { return inner_.pageLines(); }
    OccurrenceListener* occurrences() override { return inner_.occurrences(); }

private:
    // Private, so derived classes reach the inner sink only through the methods above.
    RunSink& inner_;
};

} // namespace wendrix
