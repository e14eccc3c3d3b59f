/*
 * Reports a run as JSON, one object to a line, through Console::result. Pages may be done out of
 * order, so their lines wait in done_ under the page's index and are told when nextPage_ reaches
 * it. A pass's begin and end, and the summary, tell whatever still waits, which keeps one pass's
 * lines from mixing with the next's. Messages, rules and errors without a page do not wait. The
 * report of an undo is a single object, built apart from this state.
 */
#include "wendrix/cli/JsonReport.h"

#include "wendrix/cli/RunListJson.h"
#include "wendrix/cli/TerminalDialogs.h"
#include "wendrix/engine/Plan.h"

namespace wendrix::cli {

using json = nlohmann::ordered_json;

namespace {

// JournalUnusable leaves the switch for the last return, so that every path returns a name.
const char* undoStatusName(UndoStatus status) {
    switch (status) {
    case UndoStatus::Undone:
        return "undone";
    case UndoStatus::Incomplete:
        return "incomplete";
    case UndoStatus::NothingPutBack:
        return "nothing_put_back";
    case UndoStatus::NothingToUndo:
        return "nothing_to_undo";
    case UndoStatus::NoSuchRun:
        return "no_such_run";
    case UndoStatus::AlreadyUndone:
        return "already_undone";
    case UndoStatus::InUse:
        return "in_use";
    case UndoStatus::JournalUnusable:
        break;
    }
    return "journal_unusable";
}

void print(Console& console, const json& object) {
    console.result(object.dump());
}

} // namespace

void JsonReport::note(const RunNote& note) {
    json object{{"type", "message"}};
    putText(object, "message", terminalLinesOf(note.text));
    print(console_, object);
}

void JsonReport::rulesWritten(const RulesWritten& rules) {
    json object{{"type", "rules"}};
    putText(object, "path", rules.file);
    // Judged by the contents: rules written again with the same text count as not changed.
    object["changed"] = rules.before != rules.after;
    object["undo"] = rules.withRun;
    print(console_, object);
}

void JsonReport::leftAlone(const LeftAlone& left) {
    const std::string message = terminalLinesOf(left.description);
    // An error that belongs to a page waits for that page's turn; one without a page is told at
    // once, with a null path.
    if (left.page)
        done_[*left.page].push_back(error(&left.path, message));
    else
        console_.result(error(nullptr, message));
}

void JsonReport::passBegins(const std::string&, const std::vector<std::string>&) {
    // What the last pass left must go out before the count restarts, since both passes use the
    // same indexes.
    tellAll();
    nextPage_ = 0;
}

void JsonReport::passEnded(const DirectoryDone&) {
    tellAll();
}

void JsonReport::tellAll() {
    for (const auto& [index, lines] : done_)
        for (const std::string& line : lines)
            console_.result(line);
    done_.clear();
}

void JsonReport::pageDone(const PageDone& page) {
    // The entry is made even for a page with nothing to tell: an index missing from done_ would
    // hold back all the pages after it. Errors already kept for the page stay ahead of its "page"
    // object.
    std::vector<std::string>& lines = done_[page.index];
    if (page.replacements > 0 || page.changed) {
        json object{{"type", "page"}};
        putText(object, "path", page.path);
        object["replacements"] = page.replacements;
        object["changed"] = page.changed;
        lines.push_back(object.dump());
    }
    tellDonePages();
}

void JsonReport::tellDonePages() {
    // Stops at the first index not in done_. If pages end in the order 0, 2, 1, then 0 is told at
    // once, 2 waits, and the end of 1 tells 1 and 2.
    for (auto next = done_.find(nextPage_); next != done_.end(); next = done_.find(++nextPage_)) {
        for (const std::string& line : next->second)
            console_.result(line);
        // Erasing is harmless to the loop, which looks up the next index anew instead of stepping
        // on from this iterator.
        done_.erase(next);
    }
}

void JsonReport::summary(const RunTotals& totals, const Summary& summary) {
    // Lines still waiting go first, so that they precede the summary.
    tellAll();
    json object{{"type", "summary"},
                {"mode", storedName(textModeOf(summary.matching))},
                {"links_only", summary.matching.linksOnly},
                {"in_scripts", summary.matching.inScripts},
                {"replacements", summary.replacements},
                {"pages_changed", totals.pagesChanged},
                {"directories", totals.directories},
                {"errors", totals.failures},
                {"dry_run", summary.dryRun},
                {"interrupted", summary.interrupted},
                {"exit_status", summary.exitStatus}};
    // "run" is present in any case, null when the summary names no run.
    object["run"] = summary.run ? json(*summary.run) : json(nullptr);
    putSuffix(object, summary.backupSuffix);
    print(console_, object);
}

std::string JsonReport::error(const std::string* path, const std::string& message) {
    json object{{"type", "error"}};
    // "path" is null rather than left out, so each error object has the same keys.
    if (path)
        putText(object, "path", *path);
    else
        object["path"] = nullptr;
    putText(object, "message", message);
    return object.dump();
}

void reportUndoAsJson(Console& console, const UndoResult& result, int exitStatus) {
    std::vector<std::string> failures;
    for (const RunError& failure : result.failures)
        failures.push_back(terminalText(failure.message()));
    json object{{"type", "undo"},
                {"status", undoStatusName(result.status)},
                {"restored", result.restored},
                {"put_back", result.putBack},
                {"exit_status", exitStatus}};
    // Run numbers start at 1; a number of 0 says that the result concerns no run.
    if (result.run.number > 0)
        object["run"] = result.run.number;
    else
        object["run"] = nullptr;
    object["changed_since"] = textObjects(result.changedSince, "path");
    object["backups_removed"] = result.backupsRemoved;
    object["backups_put_back"] = result.backupsPutBack;
    object["backups_changed_since"] = textObjects(result.backupsChangedSince, "path");
    object["errors"] = textObjects(failures, "message");
    print(console, object);
}

} // namespace wendrix::cli
