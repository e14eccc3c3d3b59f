#pragma once

#include "wendrix/seam/Messages.h"

namespace wendrix::cli {

using messages::counted;

} // namespace wendrix::cli
