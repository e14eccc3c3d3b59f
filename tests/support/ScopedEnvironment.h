/*
 * Changes environment variables and puts them back on destruction. Each change first records the
 * variable's value, or its absence, in one list, which the destructor replays from the end.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wendrix::testing {

// Sets and unsets environment variables for one test and puts back the old values.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    // One variable set, or with no value unset, for the object's life.
    ScopedEnvironment(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            set(name, *value);
        else
            unset(name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        // Newest first, so the oldest record wins. If TEMP is a and is set to b, then to c, the
        // list holds a, b; undoing restores b, then a. Forwards it would end at b.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            restore(it->first, it->second);
    }

    void set(const std::string& name, const std::string& value) {
        save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name) {
        save(name);
        ::unsetenv(name.c_str());
    }

private:
    void save(const std::string& name) {
        const char* old = std::getenv(name.c_str());
        // Copied, because a later setenv may overwrite what getenv points to. Unset and empty stay
        // distinct.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    static void restore(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace wendrix::testing
