#include "wendrix/pass/PageOutput.h"

#include "wendrix/seam/RunError.h"

#include <cstring>

namespace wendrix {

PageOutput::PageOutput(FileOps& files, const OpenedDirectory& dir, const OpenedFile& source,
                       std::span<char> buffer, Options options)
    : files_(files), dir_(dir), source_(source), buffer_(buffer), options_(options) {}

void PageOutput::unchanged(std::string_view bytes) {
    if (changed_)
        write(bytes);
    else
        untouchedBytes_ += bytes.size();
}

void PageOutput::changed(std::string_view bytes) {
    if (!changed_)
        begin();
    write(bytes);
}

void PageOutput::begin() {
    changed_ = true;
    if (options_.dryRun)
        return;
    // Hidden while it is written, so that it never shows as a page of the directory.
    copy_ = std::make_unique<CreatedFile>(files_, dir_, "." + source_.name() + ".", source_.path(),
                                          options_.ledger);
    if (options_.hashing)
        hash_.emplace();
    // The last of these bytes stay in the buffer, so that a small page is written at once.
    for (std::uint64_t offset = 0; offset < untouchedBytes_;) {
        if (used_ == buffer_.size())
            flush();
        const std::size_t wanted = static_cast<std::size_t>(
            std::min<std::uint64_t>(buffer_.size() - used_, untouchedBytes_ - offset));
        std::error_code ec;
        const std::ptrdiff_t got =
            files_.readAt(source_.fd(), buffer_.data() + used_, wanted, offset, ec);
        if (got <= 0) // the page shrank under the pass: its copy would be wrong
            throw RunFailure(got < 0 ? runErrorFrom(ec, source_.path())
                                     : runErrorOf(DeviceIoError, source_.path()));
        used_ += static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
}

void PageOutput::write(std::string_view bytes) {
    if (!copy_)
        return;
    if (bytes.size() > buffer_.size() - used_)
        flush();
    // A piece of half the buffer or more gains nothing from a copy into it; what the
    // buffer holds goes first, so that the bytes stay in order.
    if (bytes.size() >= buffer_.size() / 2) {
        flush();
        if (hash_)
            hash_->update(bytes);
        copy_->write(bytes.data(), bytes.size());
        return;
    }
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

void PageOutput::flush() {
    if (used_ == 0)
        return;
    if (hash_)
        hash_->update({buffer_.data(), used_});
    copy_->write(buffer_.data(), used_);
    used_ = 0;
}

std::unique_ptr<CreatedFile> PageOutput::finish() {
    if (copy_)
        flush();
    if (copy_ && copy_->written() >= writebackPiece)
        copy_->syncData(); // most of it is on disk already
    return std::move(copy_);
}

} // namespace wendrix
