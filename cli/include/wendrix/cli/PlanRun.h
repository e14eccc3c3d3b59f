#pragma once
// The plan files of wendrix-cli: written by a dry run, read whole before a run applies them.

#include "wendrix/cli/Console.h"
#include "wendrix/cli/PathOperands.h"
#include "wendrix/engine/Files.h"
#include "wendrix/engine/Plan.h"
#include "wendrix/engine/Run.h"

#include <memory>
#include <optional>
#include <string>

namespace wendrix::cli {

// A plan file being written: its lines go out a buffer at a time into a new file beside
// the name, which it replaces in one step once whole. So a link or another user's file
// at the name is replaced, never written through, the plan is its owner's alone whatever
// stood there, and one not finished leaves the name as it was.
class PlanOutput {
public:
    // Opens file for the plan of a run over targets with state's request; null after a
    // message when the targets are not one directory (or pages of one) or when the file or
    // the directory cannot be had.
    static std::unique_ptr<PlanOutput> open(FileOps& files, const std::string& file,
                                            const std::vector<RunTarget>& targets,
                                            const RunRequest& state, Console& console);
    PlanOutput(const PlanOutput&) = delete;
    PlanOutput& operator=(const PlanOutput&) = delete;

    OccurrenceListener& listener() { return *writer_; }
    // Writes out the rest; false after a message when the plan could not be written whole.
    bool finish();

private:
    PlanOutput(FileOps& files, std::string file, Console& console);
    void add(std::string_view line);
    void flushBuffer();
    int putInPlace(); // 0, or the errno of the close or the rename

    FileOps& files_;
    std::string file_;
    std::unique_ptr<OpenedDirectory> dir_;
    std::unique_ptr<CreatedFile> created_; // removed unless the plan was put in place
    Console& console_;
    std::string buffer_;
    int error_ = 0; // errno of the first write that failed
    std::unique_ptr<PlanWriter> writer_;
};

// The plan in file, read and checked whole; nullopt after a message naming the line that
// refuses it.
// A plan on standard input ("-") is taken only where trustStdin says so.
std::optional<LoadedPlan> loadPlan(const std::string& file, Console& console,
                                   bool trustStdin = false);
// The plan in file refused, nothing done: the line that refuses it, and why.
void tellPlanRefused(const std::string& file, const PlanRefusal& refusal, Console& console);

// The plan's texts and options of matching and scope, in place of the command line's.
void takePlanRequest(const PlanStart& start, RunRequest& state);
// What the plan's run goes over: its start directory, or the pages named in it.
RunTarget planTarget(const PlanStart& start);

} // namespace wendrix::cli
