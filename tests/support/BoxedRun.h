#pragma once

#include "wendrix/seam/Questions.h"
#include "wendrix/seam/RunBoxes.h"
#include "wendrix/seam/RunContext.h"

namespace wendrix::testing {

// A run whose questions and records reach dialogs as the window's boxes show them, and every
// record the sink too: so that a test scripts the boxes of a run as a user meets them.
struct BoxedRun {
    BoxedRun(Dialogs& dialogs, MousePointers& pointers, RunSink& sink, FileOps& files)
        : questions(dialogs), boxes(dialogs, sink), run(questions, pointers, boxes, files) {}

    QuestionsInBoxes questions;
    RunBoxes boxes;
    RunContext run;
};

} // namespace wendrix::testing
