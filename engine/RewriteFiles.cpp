#include "engine/RewriteFiles.h"

#include "engine/LineStream.h"
#include "engine/PutInPlace.h"
#include "engine/ReplaceInLine.h"
#include "engine/RunError.h"
#include "engine/ScopedFiles.h"

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

namespace wendrix {

namespace {

constexpr const char* keptNotice = "The rewritten text is kept in ";

class RewritePass {
public:
    RewritePass(MainState& state, EngineWindow& window, FileOps& files, BackupNames& backups)
        : state_(state), window_(window), files_(files), backups_(backups) {}

    void run() {
        tempDir_ = temporaryDirectory();
        if (files_.isDirectory(tempDir_)) {
            const std::size_t count = window_.file1.listCount();
            // Only a directory with pages pays for the buffers: a run over thousands of
            // directories passes many without any.
            if (count > 0) {
                readBuffer_.resize(streamBufferSize);
                writeBuffer_.resize(streamBufferSize);
            }
            for (std::size_t index = 0; index < count; ++index)
                rewriteFile(index);
        } else {
            report(runErrorOf(PathNotFound, tempDir_));
        }
        finish();
    }

private:
    // Any failure ends this file's work with one message; its copy is gone unless kept.
    void rewriteFile(std::size_t index) {
        state_.changeCount = 0;
        window_.file1.select(index);
        window_.pointer.setScreenPointer(Pointer::Hourglass);
        try {
            rewriteAndSave(window_.file1.list(index));
        } catch (const RunFailure& failure) {
            report(failure.error());
        } catch (const std::bad_alloc&) {
            report(runErrorOf(OutOfMemory));
        } catch (const std::length_error&) { // a text past what memory can hold
            report(runErrorOf(OutOfMemory));
        }
    }

    void rewriteAndSave(const std::string& name) {
        const std::string dir = window_.dir1.path();
        const std::string source = state_.atDriveRoot ? dir + name : dir + "/" + name;
        OpenedFile in(files_, source);
        const FileStatus status = in.status();
        if (!S_ISREG(status.mode))
            throw RunFailure(runErrorOf(PathFileAccessError, source));
        CreatedFile copy(files_, tempDir_, name + ".");
        rewriteInto(in, copy);
        in.close();
        passTotal_ += state_.changeCount;
        if (saveWanted())
            save(name, source, dir, status, copy);
    }

    void rewriteInto(const OpenedFile& in, const CreatedFile& copy) {
        LineReader reader(files_, in.fd(), in.path(), readBuffer_);
        BufferedWriter out(files_, copy.fd(), copy.path(), writeBuffer_);
        // Without prompts no line needs its own bounds: a search without LF finds the
        // same occurrences in a run of lines as in each line alone.
        const bool wholeLines =
            !state_.confirmEach && state_.searchText.find('\n') == std::string::npos;
        reader.forEach(wholeLines, [&](std::string_view text, bool endsWithLf) {
            out.write(ReplaceInLine(state_, window_.dialogs, window_.pointer, text,
                                    state_.searchText, state_.replaceText));
            if (endsWithLf)
                out.write("\n");
        });
        out.flush();
    }

    bool saveWanted() {
        if (state_.changeCount == 0 || !state_.confirmEach)
            return true;
        window_.pointer.setScreenPointer(Pointer::Default);
        const std::string question =
            "Alle wijzigingen (" + std::to_string(state_.changeCount) + ") bewaren?";
        return window_.dialogs.messageBox(question, Buttons::OkCancelQuestion) == Answer::Ok;
    }

    void save(const std::string& name, const std::string& source, const std::string& dir,
              const FileStatus& status, CreatedFile& copy) {
        keepingCopyOnFailure(copy, [&] { copy.applyStatus(status); });
        copy.close();
        if (state_.keepBackup)
            backUp(name, source, status);
        keepingCopyOnFailure(
            copy, [&] { putInPlace(files_, readBuffer_, copy, status, source, dir, name); });
    }

    // A failure from here on must not lose the complete rewritten text: it stays where
    // it is and the message says where.
    template <typename Step> void keepingCopyOnFailure(CreatedFile& copy, Step step) {
        try {
            step();
        } catch (const RunFailure& failure) {
            copy.keep();
            RunError error = failure.error();
            error.description += state_.lineBreak + keptNotice + copy.path();
            throw RunFailure(std::move(error));
        }
    }

    // A backup that cannot be made is reported; the file is saved all the same.
    void backUp(const std::string& name, const std::string& source, const FileStatus& status) {
        try {
            makeBackup(files_, readBuffer_, source, status, tempDir_, backups_.claim(name));
        } catch (const RunFailure& failure) {
            report(failure.error());
        }
    }

    void finish() {
        window_.pointer.setScreenPointer(Pointer::Default);
        window_.text2.hide();
        window_.text2.setText("");
        if (passTotal_ != 0 && state_.reportWhenDone)
            window_.dialogs.messageBox(
                "Klaar... (aantal wijzigingen: " + std::to_string(passTotal_) + ")", Buttons::Ok);
    }

    // Number 5 is an invalid call, which the pass passes over without a word.
    void report(const RunError& error) {
        if (error.number != InvalidCall)
            window_.dialogs.messageBox(error.message(), Buttons::Ok);
    }

    MainState& state_;
    EngineWindow& window_;
    FileOps& files_;
    BackupNames& backups_;
    std::vector<char> readBuffer_;
    std::vector<char> writeBuffer_;
    std::string tempDir_;
    std::int64_t passTotal_ = 0;
};

} // namespace

void RewriteFiles(MainState& state, EngineWindow& window, FileOps& files, BackupNames& backups) {
    RewritePass(state, window, files, backups).run();
}

std::string temporaryDirectory() {
    for (const char* variable : {"TEMP", "TMPDIR"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "/tmp";
}

} // namespace wendrix
