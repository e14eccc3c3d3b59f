#pragma once
// The diff pane's text: the unified diff of one previewed page as its checked occurrences
// would change it, read again from the page each time, so that the pane costs no memory
// per page and follows every check box.

#include "wendrix/engine/Run.h"

#include <QString>
#include <string>

namespace wendrix::ui {

class PreviewDiff {
public:
    // prepared: the run the preview ran; target its start.
    PreviewDiff(const PreparedRun& prepared, RunTarget target, Questions& questions,
                MousePointers& pointers, FileOps& files);

    // The diff of file (below the start) with only the occurrences of choice; encoding is
    // the page's label, empty for UTF-8, to show its bytes in. A page changed since the
    // preview, or one that cannot be read, is said so instead.
    QString of(const std::string& file, const PageChoice& choice,
               const std::string& encoding) const;

private:
    const PreparedRun& prepared_;
    RunTarget target_;
    Questions& questions_;
    MousePointers& pointers_;
    FileOps& files_;
};

} // namespace wendrix::ui
