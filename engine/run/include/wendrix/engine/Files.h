#pragma once
// The engine's file system for front ends: its operations on this machine, a directory's
// listing with the pages a run takes from it (so that the window's lists and a run agree on
// what a page is), and files made beside others through descriptors.

#include "wendrix/fs/DirectoryListing.h"
#include "wendrix/fs/Paths.h"
#include "wendrix/fs/PosixFileOps.h"
#include "wendrix/fs/ScopedFiles.h"
