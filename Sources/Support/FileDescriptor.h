#pragma once

namespace kelvane {

/// Owns one open file descriptor and closes it when destroyed. Close errors are not reported
/// here: code that must see them (a written file) takes the descriptor back with `release()`.
class FileDescriptor {
public:
    FileDescriptor() noexcept = default;
    /// Takes `fd` over; a negative value holds nothing, so an `open` result can be passed as is.
    explicit FileDescriptor(int fd) noexcept;
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    /// -1 when nothing is held.
    int get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }

    /// Gives up ownership without closing; the caller closes the returned descriptor.
    [[nodiscard]] int release() noexcept;
    /// Closes what is held and takes `fd` over.
    void reset(int fd = -1) noexcept;

private:
    int fd_ = -1;
};

} // namespace kelvane
