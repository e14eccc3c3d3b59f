/*
 * Binds --backup-suffix straight to the request and, once the command line is parsed, judges its
 * value against the page patterns. The check reads the patterns as they stand, so it belongs after
 * the default pattern has been filled in.
 */
#include "wendrix/cli/BackupOptions.h"

#include "wendrix/cli/TerminalQuoting.h"
#include "wendrix/cli/UsageErrors.h"
#include "wendrix/engine/Checks.h"
#include "wendrix/text/Text.h"

namespace wendrix::cli {

void addBackupSuffixOption(CLI::App& app, MannerRequest& how, CLI::Option* backup) {
    app.add_option("--backup-suffix", how.backupSuffix,
                   text::tr("keep a backup of each page beside it, named its name and SUFFIX "
                            "(index.html.bak with .bak), with the page's mode, owner and group, "
                            "as sed -i.bak does; an earlier backup of the page's owner is "
                            "replaced, anything else of that name is left, and the page with "
                            "it; --undo takes the backups back; a web server serves them as "
                            "text"))
        ->excludes(backup)
        ->type_name("SUFFIX");
}

bool backupSuffixAccepted(const CLI::App& app, const CliOptions& options) {
    // The option's count is asked, not whether the suffix is empty, so that an empty SUFFIX given
    // on the command line still goes to the check.
    if (app.count("--backup-suffix") == 0)
        return true;
    const std::string refusal =
        backupSuffixRefusal(options.request.how.backupSuffix, options.request.where.patterns);
    if (refusal.empty())
        return true;
    tellUsageError({"--backup-suffix: " + terminalLines(refusal)});
    return false;
}

} // namespace wendrix::cli
