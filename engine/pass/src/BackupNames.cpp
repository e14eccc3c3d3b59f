/*
 * Counts claims per exact file name; the first goes unnumbered, the third ends in ".kopie.3".
 */
#include "wendrix/pass/BackupNames.h"

namespace wendrix {

std::string BackupNames::claim(const std::string& fileName) {
    const int count = ++claimed_[fileName];
    std::string name = fileName + ".kopie";
    if (count > 1)
        name.append(".").append(std::to_string(count));
    return name;
}

} // namespace wendrix
