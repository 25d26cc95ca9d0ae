/*
 * Passes ownership of a descriptor between objects so that one holder closes it; negative numbers
 * are all stored as -1, the single empty state.
 */
#include "Support/FileDescriptor.h"

#include <unistd.h>

#include <utility>

namespace kelvane {

FileDescriptor::FileDescriptor(int fd) noexcept : fd_(fd < 0 ? -1 : fd) {}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other)
        reset(other.release());
    return *this;
}

FileDescriptor::~FileDescriptor() {
    reset();
}

int FileDescriptor::release() noexcept {
    return std::exchange(fd_, -1);
}

void FileDescriptor::reset(int fd) noexcept {
    const int previous = std::exchange(fd_, fd < 0 ? -1 : fd);
    // Resetting to the number already held must not close it, as the object still owns it.
    if (previous >= 0 && previous != fd_)
        ::close(previous);
}

} // namespace kelvane
