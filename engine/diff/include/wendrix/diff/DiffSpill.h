#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace wendrix {

// Bytes of a diff that must wait before they go out. A buffer's worth stays in memory; the
// rest goes to a file without a name in the temporary directory (TEMP, else TMPDIR, else
// /tmp) that no other user can open, so that a diff of lines of any length takes no more
// memory than the buffer. Throws RunFailure when that file cannot be made, written or read.
class DiffSpill {
public:
    DiffSpill() = default;
    ~DiffSpill();
    DiffSpill(const DiffSpill&) = delete;
    DiffSpill& operator=(const DiffSpill&) = delete;

    std::uint64_t size() const { return inFile_ + memory_.size(); }
    void append(std::string_view bytes);
    void append(const DiffSpill& other);
    // Keeps the first size bytes.
    void truncate(std::uint64_t size);
    void clear() { truncate(0); }
    void swap(DiffSpill& other) noexcept;
    // Hands the count bytes from offset to sink, a buffer at a time.
    void read(std::uint64_t offset, std::uint64_t count,
              const std::function<void(std::string_view)>& sink) const;

private:
    void writeToFile(std::string_view bytes);
    bool copyFileOf(const DiffSpill& other);

    int fd_ = -1;
    std::uint64_t inFile_ = 0; // the first bytes; memory_ holds those after them
    std::string memory_;
};

} // namespace wendrix
