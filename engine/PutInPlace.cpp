#include "engine/PutInPlace.h"

#include "engine/LineStream.h"
#include "engine/Paths.h"
#include "engine/RunError.h"

namespace wendrix {

namespace {

// Fills a fresh file in dir with from's bytes and renames it over target.
void copyOver(FileOps& files, std::span<char> buffer, const std::string& from,
              const FileStatus& status, const std::string& dir, const std::string& prefix,
              const std::string& target) {
    OpenedFile in(files, from);
    CreatedFile out(files, dir, prefix);
    copyBytes(files, buffer, in.fd(), in.path(), out.fd(), out.path());
    out.applyStatus(status);
    out.close();
    std::error_code ec;
    if (!files.rename(out.path(), target, ec))
        throw RunFailure(runErrorFrom(ec, target));
    out.keep();
}

} // namespace

void makeBackup(FileOps& files, std::span<char> buffer, const std::string& source,
                const FileStatus& status, const std::string& dir, const std::string& backupName) {
    copyOver(files, buffer, source, status, dir, backupName + ".", joinPath(dir, backupName));
}

void putInPlace(FileOps& files, std::span<char> buffer, CreatedFile& copy, const FileStatus& status,
                const std::string& source, const std::string& sourceDir, const std::string& name) {
    std::error_code ec;
    if (files.rename(copy.path(), source, ec)) {
        copy.keep();
        return;
    }
    if (ec != std::errc::cross_device_link)
        throw RunFailure(runErrorFrom(ec, source));
    // Hidden while it is being written, so that it never shows as a page of the directory.
    copyOver(files, buffer, copy.path(), status, sourceDir, "." + name + ".", source);
}

} // namespace wendrix
