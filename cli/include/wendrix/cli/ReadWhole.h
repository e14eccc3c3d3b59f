#pragma once

#include <string>
#include <sys/stat.h>

namespace wendrix::cli {

// Everything a file given on the command line holds ("-": standard input, which stays
// open): the pairs, a plan, a list of names. 0, or the errno of the open or of a read. With
// opened, the status of what was read, taken through its descriptor. Without followLink, a
// file named by a link is not opened (ELOOP), decided by the open itself.
int readWhole(const std::string& file, std::string& bytes, struct stat* opened = nullptr,
              bool followLink = true);

} // namespace wendrix::cli
