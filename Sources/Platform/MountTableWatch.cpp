#include "Platform/MountTableWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace kelvane {
namespace {

// From offset 0 each time: the kernel prints the table afresh for a read from the start.
std::string readFromStart(int fd) {
    std::string text;
    std::array<char, 16384> buffer{};
    off_t offset = 0;
    while (true) {
        const ssize_t count = ::pread(fd, buffer.data(), buffer.size(), offset);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return text;
        text.append(buffer.data(), static_cast<std::size_t>(count));
        offset += count;
    }
}

} // namespace

MountTableWatch::MountTableWatch(std::string mountInfoPath)
    : mountInfoPath_(std::move(mountInfoPath)) {
    reread();
}

std::shared_ptr<const MountTable> MountTableWatch::current() {
    const std::lock_guard lock(mutex_);
    if (!fd_ || hasChanged())
        reread();
    return table_;
}

MountTableWatch& MountTableWatch::shared() {
    static MountTableWatch watch;
    return watch;
}

bool MountTableWatch::hasChanged() const {
    // The poll itself takes note of the change it reports, so the read that follows it sees
    // at least that change and the next poll reports only later ones.
    pollfd watched{.fd = fd_.get(), .events = POLLPRI, .revents = 0};
    while (true) {
        const int ready = ::poll(&watched, 1, 0);
        if (ready < 0 && errno == EINTR)
            continue;
        return ready != 0 && (watched.revents & (POLLPRI | POLLERR | POLLNVAL)) != 0;
    }
}

void MountTableWatch::reread() {
    if (!fd_)
        fd_.reset(::open(mountInfoPath_.c_str(), O_RDONLY | O_CLOEXEC));
    table_ = std::make_shared<const MountTable>(fd_ ? MountTable::parse(readFromStart(fd_.get()))
                                                    : MountTable());
}

} // namespace kelvane
