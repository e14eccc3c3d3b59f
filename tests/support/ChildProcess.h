#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace wendrix::testing {

// How a forked child ended.
struct ChildEnd {
    bool exited = false;
    int code = -1;  // when exited
    int signal = 0; // when killed
    std::string describe() const {
        return exited ? "exited with " + std::to_string(code)
                      : "killed by signal " + std::to_string(signal);
    }
};

// Runs body in a forked child, whose return value is its exit code. The child leaves
// with _exit, so that nothing of the test framework runs twice.
inline ChildEnd runInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    ChildEnd end;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return end;
    end.exited = WIFEXITED(status);
    end.code = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

// A figure of this process's memory from /proc/self/status in kB ("VmRSS", "VmHWM").
inline long memoryKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":"))
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

// Starts the peak of memory ("VmHWM") again from what is resident now.
inline void resetMemoryPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Under AddressSanitizer the figures above are no measure of the program's own memory: it
// adds shadow memory and holds freed blocks back in quarantine.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool underAddressSanitizer = true;
#else
inline constexpr bool underAddressSanitizer = false;
#endif
#else
inline constexpr bool underAddressSanitizer = false;
#endif

} // namespace wendrix::testing
