#pragma once
// Redirect maps for a front end: the names of their formats, for its options and their help,
// and the readers and writers of each format.

#include "wendrix/redirects/RedirectMap.h"
