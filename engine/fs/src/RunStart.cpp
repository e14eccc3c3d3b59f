#include "wendrix/fs/RunStart.h"

#include "wendrix/fs/Paths.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/seam/ShownText.h"

#include <cerrno>
#include <sys/stat.h>
#include <vector>

namespace wendrix {

namespace {

// As many links as the kernel follows in one path.
constexpr int mostLinks = 40;

using Components = std::vector<std::string>;

void append(Components& to, const std::string& path) {
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t slash = path.find('/', from);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > from)
            to.push_back(path.substr(from, end - from));
        from = end + 1;
    }
}

std::string joined(const Components& components, std::size_t count) {
    std::string path;
    for (std::size_t i = 0; i < count; ++i)
        path.append(i ? "/" : "").append(components[i]);
    return path;
}

// The path messages name for components below start: ".." taken lexically, as the user
// reads a link's text.
std::string lexicalPath(const std::string& start, const Components& components) {
    Components kept;
    for (const std::string& component : components)
        if (component == "..") {
            if (!kept.empty())
                kept.pop_back();
        } else if (component != ".") {
            kept.push_back(component);
        }
    return kept.empty() ? start : joinPath(start, joined(kept, kept.size()));
}

RunFailure outside(const std::string& shownPath) {
    return RunFailure(
        {PathFileAccessError, shownText(shownPath) + ": " + messages::linkLeadsOutside()});
}

RunFailure failure(int error, const std::string& shownPath) {
    return RunFailure(runErrorFrom(std::error_code(error, std::system_category()), shownPath));
}

// The descriptors of a walk from the start down, one a directory entered, so that ".."
// goes back to the directory the walk came from and never above the start.
class DescriptorWalk {
public:
    DescriptorWalk(FileOps& files, int startFd, const std::string& realStart,
                   const std::string& shownPath)
        : files_(files), startFd_(startFd), realStart_(realStart), shownPath_(shownPath) {}
    ~DescriptorWalk() { closeAll(); }
    DescriptorWalk(const DescriptorWalk&) = delete;
    DescriptorWalk& operator=(const DescriptorWalk&) = delete;

    // Enters every component; a link among them is read and its text walked in its place.
    void enter(Components components) {
        std::size_t next = 0;
        while (next < components.size()) {
            const std::string component = components[next++];
            if (component == ".")
                continue;
            if (component == "..") {
                leave();
                continue;
            }
            FileStatus status;
            std::error_code ec;
            if (!files_.statusAt(current(), component, status, ec))
                throw failure(ec.value(), shownPath_);
            if (S_ISLNK(status.mode)) {
                Components rest(components.begin() + static_cast<std::ptrdiff_t>(next),
                                components.end());
                components = linkText(current(), component);
                components.insert(components.end(), rest.begin(), rest.end());
                next = 0;
                continue;
            }
            const int fd = files_.openDirectoryAt(current(), component, ec);
            if (fd < 0) // no directory, or swapped for a link since it was looked at
                throw failure(ec.value(), shownPath_);
            held_.push_back(fd);
        }
    }

    // The components a link's text stands for. An absolute text that begins with the
    // start's real path starts again from the start.
    Components linkText(int dirFd, const std::string& name) {
        if (++links_ > mostLinks)
            throw failure(ELOOP, shownPath_);
        std::error_code ec;
        const std::optional<std::string> text = files_.readLinkAt(dirFd, name, ec);
        if (!text)
            throw failure(ec.value(), shownPath_);
        Components components;
        if (!text->starts_with('/')) {
            append(components, *text);
            return components;
        }
        if (!isWithin(*text, realStart_))
            throw outside(shownPath_);
        closeAll();
        append(components, text->substr(realStart_ == "/" ? 0 : realStart_.size()));
        return components;
    }

    int current() const { return held_.empty() ? startFd_ : held_.back(); }

    // The directory reached, as the caller's to close.
    int release() {
        if (held_.empty()) {
            std::error_code ec;
            const int fd = files_.openDirectoryAt(startFd_, ".", ec);
            if (fd < 0)
                throw failure(ec.value(), shownPath_);
            return fd;
        }
        const int fd = held_.back();
        held_.pop_back();
        return fd;
    }

private:
    void leave() {
        if (held_.empty())
            throw outside(shownPath_);
        std::error_code ignored;
        files_.close(held_.back(), ignored);
        held_.pop_back();
    }
    void closeAll() {
        std::error_code ignored;
        for (const int fd : held_)
            files_.close(fd, ignored);
        held_.clear();
    }

    FileOps& files_;
    const int startFd_;
    const std::string& realStart_;
    const std::string& shownPath_;
    std::vector<int> held_;
    int links_ = 0;
};

// The kernel's one-step resolution first; where it refuses (an absolute link, which it
// never follows beneath a directory, or a system without openat2) the walk decides.
int openBeneath(FileOps& files, int startFd, const std::string& realStart,
                const Components& components, const std::string& shownPath) {
    std::error_code ec;
    const std::string relative = components.empty() ? "." : joined(components, components.size());
    const int fd = files.openDirectoryBeneath(startFd, relative, ec);
    if (fd >= 0)
        return fd;
    // The walk also takes a path longer than the kernel takes in one call, and a ".." the
    // kernel would not vouch for because something was renamed meanwhile (EAGAIN).
    const int error = ec.value();
    if (error != EXDEV && error != ENOSYS && error != EPERM && error != ENAMETOOLONG &&
        error != EAGAIN)
        throw failure(error, shownPath);
    DescriptorWalk walk(files, startFd, realStart, shownPath);
    walk.enter(components);
    return walk.release();
}

} // namespace

RunStart::RunStart(FileOps& files, const std::string& path, const std::string& shownPath)
    : files_(files), start_(std::make_shared<OpenedDirectory>(files, path)),
      realPath_(files.realPathAt(start_->fd(), ".").value_or(path)) {
    if (!shownPath.empty())
        start_->renamedTo(shownPath);
}

std::shared_ptr<OpenedDirectory> RunStart::openDirectory(const std::string& relative,
                                                         const std::string& shownPath) const {
    Components components;
    append(components, relative);
    const int fd = openBeneath(files_, start_->fd(), realPath_, components, shownPath);
    return std::make_shared<OpenedDirectory>(files_, fd, shownPath);
}

std::pair<std::shared_ptr<OpenedDirectory>, std::string>
RunStart::followLink(const OpenedDirectory& dir, const std::string& relative,
                     const std::string& name, const std::string& shownPath) const {
    Components target;
    append(target, relative);
    std::string last = name;
    int linkDir = dir.fd();
    std::shared_ptr<OpenedDirectory> holder;
    for (int links = 0;; ++links) {
        if (links > mostLinks)
            throw failure(ELOOP, shownPath);
        std::error_code ec;
        const std::optional<std::string> text = files_.readLinkAt(linkDir, last, ec);
        if (!text)
            throw failure(ec.value(), shownPath);
        if (text->starts_with('/')) {
            if (!isWithin(*text, realPath_))
                throw outside(shownPath);
            target.clear();
            append(target, text->substr(realPath_ == "/" ? 0 : realPath_.size()));
        } else {
            append(target, *text);
        }
        if (target.empty() || target.back() == "." || target.back() == "..")
            throw RunFailure(
                {PathFileAccessError, shownText(shownPath) + ": " + messages::notARegularFile()});
        last = target.back();
        target.pop_back();
        holder = std::make_shared<OpenedDirectory>(
            files_, openBeneath(files_, start_->fd(), realPath_, target, shownPath),
            lexicalPath(realPath_, target));
        FileStatus status;
        if (!files_.statusAt(holder->fd(), last, status, ec))
            throw failure(ec.value(), shownPath);
        if (!S_ISLNK(status.mode))
            return {holder, last};
        linkDir = holder->fd(); // a link to a link: its text is read from where it lies
    }
}

} // namespace wendrix
