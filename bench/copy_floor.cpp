// The least any tool must do to replace every page of one directory safely, done as fast
// as this machine allows: each page read whole and written unchanged to a copy beside it
// with the page's mode and owner and its writeback started, on as many threads as the process may
// use (at most 16, as the pass), the original kept by a second name in a hidden folder of the
// directory (the journal keeps its originals so, and a rename over a page's last name would free
// the page in its stead), one flush, then the renames over the pages on one thread. No
// matching: what the pass takes beyond this is its own.
//
//   copy_floor DIR [THREADS]      prints nothing; exits 1 with the failing call's error
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "copy_floor: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

std::vector<std::string> pagesOf(int dir) {
    DIR* listing = ::fdopendir(::dup(dir));
    if (!listing)
        fail("listing the directory");
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() > 4 && name[0] != '.' && name.ends_with(".htm"))
            names.push_back(name);
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

unsigned threadsAllowed() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return static_cast<unsigned>(std::clamp(CPU_COUNT(&set), 1, 16));
}

void writeAll(int fd, const std::vector<char>& bytes, std::size_t size, const std::string& name) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, size - done);
        if (wrote < 0)
            fail("writing the copy of " + name);
        done += static_cast<std::size_t>(wrote);
    }
}

void copyBeside(int dir, int originals, const std::string& name, std::vector<char>& bytes) {
    const int page = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    if (page < 0 || ::fstat(page, &status) != 0)
        fail("opening " + name);
    const auto size = static_cast<std::size_t>(status.st_size);
    bytes.resize(std::max(bytes.size(), size));
    for (std::size_t done = 0; done < size;) {
        const ssize_t got = ::read(page, bytes.data() + done, size - done);
        if (got <= 0)
            fail("reading " + name);
        done += static_cast<std::size_t>(got);
    }
    if (::linkat(dir, name.c_str(), originals, name.c_str(), 0) != 0)
        fail("keeping the original of " + name);
    const std::string copyName = "." + name + ".floor";
    const int copy =
        ::openat(dir, copyName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (copy < 0)
        fail("making the copy of " + name);
    writeAll(copy, bytes, size, name);
    // Written back now, so that the one flush finds little left to do.
    if (::sync_file_range(copy, 0, 0, SYNC_FILE_RANGE_WRITE) != 0)
        fail("writing back the copy of " + name);
    if (::fchown(copy, status.st_uid, status.st_gid) != 0 ||
        ::fchmod(copy, status.st_mode & 07777) != 0 || ::close(copy) != 0)
        fail("giving the copy of " + name + " its page's mode and owner");
    ::close(page);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: copy_floor DIR [THREADS]\n");
        return 2;
    }
    const int dir = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        fail(argv[1]);
    const std::vector<std::string> names = pagesOf(dir);
    if (::mkdirat(dir, ".floor-originals", 0700) != 0)
        fail("making the folder of the originals");
    const int originals = ::openat(dir, ".floor-originals", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (originals < 0)
        fail("opening the folder of the originals");

    const unsigned threads =
        argc == 3 ? static_cast<unsigned>(std::max(1, std::atoi(argv[2]))) : threadsAllowed();
    std::atomic<std::size_t> next{0};
    {
        std::vector<std::jthread> workers;
        for (unsigned t = 0; t < threads; ++t)
            workers.emplace_back([&] {
                std::vector<char> bytes;
                for (std::size_t i; (i = next++) < names.size();)
                    copyBeside(dir, originals, names[i], bytes);
            });
    }
    if (::syncfs(dir) != 0)
        fail("flushing the copies");
    for (const std::string& name : names)
        if (::renameat(dir, ("." + name + ".floor").c_str(), dir, name.c_str()) != 0)
            fail("renaming the copy of " + name);
    if (::fsync(dir) != 0)
        fail("flushing the directory");
    return 0;
}
