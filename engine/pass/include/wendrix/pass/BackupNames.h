#pragma once

#include <map>
#include <string>

namespace wendrix {

// Hands out backup names for one run, so that two files of the same name in different
// directories do not leave only the later one's backup: the first N gets "N.kopie",
// the next "N.kopie.2", and so on.
class BackupNames {
public:
    std::string claim(const std::string& fileName);

private:
    std::map<std::string, int> claimed_;
};

} // namespace wendrix
