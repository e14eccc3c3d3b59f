#pragma once
// The one glob matcher of names: '*', '?' and brackets, on bytes.

#include <string>

namespace wendrix {

bool globMatch(const std::string& name, const std::string& pattern, bool foldCase = true);

} // namespace wendrix
