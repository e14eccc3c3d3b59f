#include "wendrix/cli/PairsInput.h"

#include "wendrix/cli/CliMessages.h"
#include "wendrix/cli/InputFile.h"
#include "wendrix/cli/TerminalDialogs.h"
#include "wendrix/cli/TerminalQuoting.h"
#include "wendrix/cli/TrustedInput.h"
#include "wendrix/seam/RunError.h"

namespace wendrix::cli {

namespace {

std::string description(int error) {
    return runErrorFrom(std::error_code(error, std::generic_category())).description;
}

// Whether the map may be read, after the message when it may not.
bool mapTaken(const PairsSource& source, const InputFile& input, Console& console) {
    const bool standardInput = source.file == "-";
    if (standardInput && !source.trustStandardInput) {
        console.error(terminalText(mapOnStandardInput()));
        return false;
    }
    if (trustOf(input, standardInput) != InputTrust::NotTrusted)
        return true;
    console.error(terminalText(mapNotTrusted(terminalQuoted(source.file))));
    return false;
}

} // namespace

std::optional<PairsText> readPairs(const PairsSource& source, Console& console) {
    const bool standardInput = source.file == "-";
    PairsText pairs{standardInput ? standardInputName() : source.file, {}};
    // Pairs of texts may come through a link, as any file named on the command line does.
    InputFile input(source.file, !source.map);
    if (source.map && !mapTaken(source, input, console))
        return std::nullopt;
    int error = input.error();
    if (error == 0)
        error = input.readPieces([&](std::string_view piece) {
            pairs.text.append(piece);
            return true;
        });
    if (error == 0)
        return pairs;
    console.error(pairsNotRead(pairs.origin, description(error)));
    return std::nullopt;
}

} // namespace wendrix::cli
