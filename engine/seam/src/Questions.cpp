/*
 * Puts each kind of question to the user through a dialog box and turns the result into a Reply.
 */
#include "wendrix/seam/Questions.h"

namespace wendrix {

Reply askInBoxes(Dialogs& dialogs, const Question& question) {
    return std::visit(
        Overloaded{
            [&](const ReplaceQuestion& replace) { return Reply{dialogs.replaceBox(replace.text)}; },
            [&](const SaveQuestion& save) {
                return Reply{dialogs.messageBox(save.text, Buttons::OkCancelQuestion)};
            },
            [&](const DepthQuestion& depth) {
                const std::optional<std::string> typed =
                    dialogs.inputBox(depth.prompt, depth.defaultAnswer);
                // An emptied box still counts as Ok, with empty text; only a missing value is a
                // cancel.
                return typed ? Reply{Answer::Ok, *typed} : Reply{Answer::Cancel};
            },
        },
        question);
}

} // namespace wendrix
