/*
 * Creates the run's pass memory on first use and returns that same object afterwards.
 */
#include "wendrix/pass/PassMemory.h"

namespace wendrix {

PassMemory& passMemoryOf(RunContext& run) {
    if (!run.passMemory)
        run.passMemory = std::make_shared<PassMemory>();
    return *run.passMemory;
}

} // namespace wendrix
