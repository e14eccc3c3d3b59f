#pragma once

#include <string>

namespace wendrix::cli {

// Everything a file given on the command line holds ("-": standard input, which stays
// open): the pairs, a list of names. 0, or the errno of the open or of a read.
int readWhole(const std::string& file, std::string& bytes);

} // namespace wendrix::cli
