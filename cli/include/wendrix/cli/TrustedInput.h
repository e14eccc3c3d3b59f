#pragma once
// Files whose bytes decide what a run writes and where (a plan, a redirect map): taken only
// where they are the user's own and writable by them alone, and never through a link, which
// could be aimed at any file of the user's between a look at it and the open.

#include "wendrix/cli/InputFile.h"

namespace wendrix::cli {

enum class InputTrust { Trusted, NotTrusted, Unreadable };

// input opened without following a link (standard input aside, which no one can judge by
// its owner): a link, another user's file or one that others may write is NotTrusted;
// Unreadable leaves the errno in input.error().
InputTrust trustOf(const InputFile& input, bool standardInput);

} // namespace wendrix::cli
