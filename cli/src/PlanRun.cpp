#include "wendrix/cli/PlanRun.h"

#include "wendrix/cli/CliMessages.h"
#include "wendrix/cli/InputFile.h"
#include "wendrix/cli/TerminalDialogs.h"
#include "wendrix/cli/TerminalQuoting.h"
#include "wendrix/cli/TrustedInput.h"
#include "wendrix/cli/WriteAll.h"
#include "wendrix/seam/RunError.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace wendrix::cli {

namespace {

constexpr std::size_t bufferSize = 1 << 16;

std::string description(int error) {
    return runErrorFrom(std::error_code(error, std::generic_category())).description;
}

} // namespace

PlanOutput::PlanOutput(FileOps& files, std::string file, Console& console)
    : files_(files), file_(std::move(file)), console_(console) {}

// The plan holds the pages' texts, so it is readable by its owner alone (the new file's
// mode 0600). A plan never finished is of a run that never began (its texts could not be
// searched for): no file is left that looks like a plan of nothing.
std::unique_ptr<PlanOutput> PlanOutput::open(FileOps& files, const std::string& file,
                                             const std::vector<RunTarget>& targets,
                                             const RunRequest& state, Console& console) {
    if (targets.size() != 1) {
        console.error(planOfOneDirectory());
        return nullptr;
    }
    std::error_code ec;
    const std::filesystem::path start = std::filesystem::canonical(targets.front().directory, ec);
    if (ec) {
        console.error(
            terminalText(planNotWritten(terminalQuoted(file), runErrorFrom(ec).description)));
        return nullptr;
    }
    std::unique_ptr<PlanOutput> output(new PlanOutput(files, file, console));
    const std::filesystem::path named(file);
    try {
        output->dir_ = std::make_unique<OpenedDirectory>(
            files, named.has_parent_path() ? named.parent_path().string() : std::string("."));
        output->created_ =
            std::make_unique<CreatedFile>(files, *output->dir_, ".wendrix-plan-", file);
    } catch (const RunFailure& failure) {
        console.error(
            terminalText(planNotWritten(terminalQuoted(file), failure.error().description)));
        return nullptr;
    }
    PlanOutput* self = output.get();
    PlanStart planned{start.string(), state};
    planned.request.where.pageNames = targets.front().pages;
    output->writer_ =
        std::make_unique<PlanWriter>(planned, [self](std::string_view line) { self->add(line); });
    return output;
}

void PlanOutput::add(std::string_view line) {
    buffer_.append(line).push_back('\n');
    if (buffer_.size() >= bufferSize)
        flushBuffer();
}

// After the first failure nothing more is written and error_ keeps its value. The buffer is
// emptied all the same, so a long plan does not pile up in memory.
void PlanOutput::flushBuffer() {
    if (error_ == 0 && !writeAll(created_->fd(), buffer_))
        error_ = errno != 0 ? errno : EIO;
    buffer_.clear();
}

bool PlanOutput::finish() {
    if (!writer_->refusal().empty()) {
        console_.error(terminalText(planNotWritten(terminalQuoted(file_), writer_->refusal())));
        return false; // the new file goes with created_
    }
    flushBuffer();
    if (error_ == 0)
        error_ = putInPlace();
    if (error_ == 0)
        return true;
    console_.error(terminalText(planNotWritten(terminalQuoted(file_), description(error_))));
    return false;
}

// Returns 0 or an error number. Closing comes first, since a close can still report a failed
// write, and then the name must not be taken.
int PlanOutput::putInPlace() {
    try {
        created_->close();
    } catch (const RunFailure& failure) {
        return failure.error().number;
    }
    std::error_code ec;
    // Both names are relative to the opened directory, so only the last part is passed: "plans/a"
    // gives "a".
    const std::string name = std::filesystem::path(file_).filename().string();
    if (!files_.renameAt(dir_->fd(), created_->name(), dir_->fd(), name, ec))
        return ec.value();
    // Called only once the rename has succeeded; the early returns above leave the file unkept.
    created_->keep();
    return 0;
}

std::optional<LoadedPlan> loadPlan(const std::string& file, Console& console, bool trustStdin) {
    // No one can tell whose a pipe's bytes are, and a plan names the pages to write.
    if (file == "-" && !trustStdin) {
        console.error(terminalText(planOnStandardInput()));
        return std::nullopt;
    }
    // Another user who could write the plan could aim the run at any directory.
    InputFile input(file, false);
    switch (trustOf(input, file == "-")) {
    case InputTrust::Trusted:
        break;
    case InputTrust::NotTrusted:
        console.error(terminalText(planNotTrusted(terminalQuoted(file))));
        return std::nullopt;
    case InputTrust::Unreadable:
        console.error(terminalText(planNotRead(terminalQuoted(file), description(input.error()))));
        return std::nullopt;
    }
    // Read as it comes, so that a line too long is refused having cost no more than the
    // longest a plan may hold.
    PlanReader reader;
    if (const int error =
            input.readPieces([&](std::string_view piece) { return reader.take(piece); });
        error != 0) {
        console.error(terminalText(planNotRead(terminalQuoted(file), description(error))));
        return std::nullopt;
    }
    std::variant<LoadedPlan, PlanRefusal> plan = reader.finish();
    if (const PlanRefusal* refusal = std::get_if<PlanRefusal>(&plan)) {
        tellPlanRefused(file, *refusal, console);
        return std::nullopt;
    }
    return std::move(std::get<LoadedPlan>(plan));
}

void tellPlanRefused(const std::string& file, const PlanRefusal& refusal, Console& console) {
    console.error(terminalText(planRefused(terminalQuoted(file), refusal.line, refusal.reason)));
}

// What to match and where come from the plan; how to go about it stays as the options ask.
void takePlanRequest(const PlanStart& start, RunRequest& state) {
    state.match = start.request.match;
    state.where = start.request.where;
}

// Its pages are guarded, and named below the start as a run from there names them.
RunTarget planTarget(const PlanStart& start) {
    return {start.directory, start.request.where.pageNames, std::nullopt, "."};
}

} // namespace wendrix::cli
