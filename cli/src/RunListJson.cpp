/*
 * Turns one run of the journal into a JSON object on a single line. The fields appear in the order
 * runObject sets them, because ordered_json keeps the order of insertion, so moving a statement
 * changes the output.
 */
#include "wendrix/cli/RunListJson.h"

#include "wendrix/cli/LocalTime.h"
#include "wendrix/engine/Plan.h"

namespace wendrix::cli {

using json = nlohmann::ordered_json;

namespace {

// The words of the "state" field, the same in every language.
const char* stateName(RunState state) {
    // Without a default, a compiler can warn when a state is added and has no word here.
    switch (state) {
    case RunState::EndedMidWay:
        return "ended-midway";
    case RunState::PartlyUndone:
        return "partly-undone";
    case RunState::Undone:
        return "undone";
    case RunState::Done:
        break;
    }
    return "done";
}

// What the run looked for: its two texts, or how many pairs from where.
json textsOf(const RunDescription& run) {
    json texts = json::object();
    // The origin decides which form is written, not the number of pairs.
    if (run.mode.pairsOrigin.empty()) {
        putText(texts, "search", run.searchText);
        putText(texts, "replace", run.replaceText);
    } else {
        texts["pairs"] = run.mode.pairs;
        putText(texts, "origin", run.mode.pairsOrigin);
    }
    return texts;
}

} // namespace

void putSuffix(nlohmann::ordered_json& object, const std::string& suffix) {
    // Null keeps the field in each object, so a reader need not test whether it is there.
    if (suffix.empty())
        object["backup_suffix"] = nullptr;
    else
        putText(object, "backup_suffix", suffix);
}

std::string runObject(const RunRecord& run) {
    json object{{"type", "run"}, {"number", run.number}, {"time", isoLocalTime(run.startedAt)}};
    putText(object, "start", run.description.startDirectory);
    object["texts"] = textsOf(run.description);
    object["mode"] = storedName(textModeOf(run.description.mode));
    object["pages"] = run.pages;
    object["pages_undone"] = run.pagesUndone;
    object["replacements"] = run.replacements;
    putSuffix(object, run.description.backupSuffix);
    object["state"] = stateName(stateOf(run));
    // dump() without an indent adds no line breaks. It throws on text that is not valid UTF-8, so
    // a string assigned directly must be valid.
    return object.dump();
}

} // namespace wendrix::cli
