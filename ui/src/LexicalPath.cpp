/*
 * Works on paths as text alone, without asking the file system, so symbolic links are not resolved
 * and the path need not exist.
 */
#include "wendrix/ui/LexicalPath.h"

namespace wendrix::ui {

namespace {

void appendComponents(const std::string& path, std::vector<std::string>& components) {
    std::size_t start = 0;
    // An end at path.size() puts start one beyond it, which ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string component = path.substr(start, end - start);
        if (component == "..") {
            // A ".." at the root has nothing to remove and is dropped, so "/../a" becomes "/a".
            if (!components.empty())
                components.pop_back();
        } else if (!component.empty() && component != ".") {
            components.push_back(component);
        }
        start = end + 1;
    }
}

} // namespace

std::string normalisedPath(const std::string& path, const std::string& base) {
    std::vector<std::string> components;
    if (!path.starts_with('/'))
        appendComponents(base, components);
    appendComponents(path, components);
    std::string normal;
    for (const std::string& component : components)
        normal += "/" + component;
    return normal.empty() ? "/" : normal;
}

std::vector<std::string> ancestorsOf(const std::string& path) {
    std::vector<std::string> ancestors{"/"};
    // For /home/a this adds /home, then, finding no further slash, the whole path, which ends the
    // loop; "/" alone adds nothing.
    for (std::size_t end = path.find('/', 1); ancestors.back() != path;
         end = path.find('/', end + 1))
        ancestors.push_back(path.substr(0, end));
    return ancestors;
}

std::string lastComponent(const std::string& path) {
    return path == "/" ? path : path.substr(path.rfind('/') + 1);
}

} // namespace wendrix::ui
