#include "DuplicateEngine/DirectoryReadAhead.h"

#include "ScannerEngine/DirectoryReader.h"
#include "Support/FileDescriptor.h"
#include "Support/Paths.h"

#include <fcntl.h>

#include <cerrno>

namespace kelvane::duplicateengine {

namespace {

/// Listings the readers may hold that the walk has not taken yet, per reader: enough to keep
/// the readers ahead of the walk, few enough to take little memory.
constexpr std::size_t listingsAheadPerReader = 64;

bool isPseudoFileSystemMount(int directory, std::uint64_t directoryDevice, const char* name,
                             const struct stat& status, const MountTable& mounts) {
    const auto device = static_cast<std::uint64_t>(status.st_dev);
    return S_ISDIR(status.st_mode) && device != directoryDevice &&
           mountTypeAt(directory, name, device, mounts).isPseudoFileSystem;
}

} // namespace

ListedDirectory listDirectory(const std::string& path, const MetadataScanFileSystem& fileSystem,
                              const PrepareFile& prepare, const std::stop_token& stop) {
    ListedDirectory listed;
    const FileDescriptor directory(
        fileSystem.open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!directory || ::fstat(directory.get(), &status) != 0) {
        listed.error = errno;
        return listed;
    }
    std::vector<std::string> names;
    listed.error = forEachDirectoryEntryName(directory.get(),
                                             [&](const char* name) { names.emplace_back(name); });
    if (listed.error != 0)
        return listed;
    const auto device = static_cast<std::uint64_t>(status.st_dev);
    listed.entries.reserve(names.size());
    for (std::string& name : names) {
        if (stop.stop_requested()) {
            listed.error = ECANCELED;
            return listed;
        }
        ListedEntry& entry = listed.entries.emplace_back();
        entry.name = std::move(name);
        entry.path = joinedPath(path, entry.name);
        if (::fstatat(directory.get(), entry.name.c_str(), &entry.status,
                      AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) != 0) {
            entry.statError = errno;
            continue;
        }
        entry.isPseudoFileSystemMount = isPseudoFileSystemMount(
            directory.get(), device, entry.name.c_str(), entry.status, fileSystem.mounts);
        if (prepare && S_ISREG(entry.status.st_mode))
            entry.prepared = prepare(entry.path, entry.status);
    }
    return listed;
}

struct DirectoryReadAhead::Request {
    enum class State { queued, reading, read };

    std::string path;
    State state = State::queued;
    ListedDirectory listing;
};

DirectoryReadAhead::DirectoryReadAhead(TaskPool* pool, std::size_t readers,
                                       const MetadataScanFileSystem& fileSystem, MayEnter mayEnter,
                                       PrepareFile prepare, std::stop_token stop)
    : pool_(readers >= 2 ? pool : nullptr), readerCount_(readers), fileSystem_(fileSystem),
      mayEnter_(std::move(mayEnter)), prepare_(std::move(prepare)), stop_(std::move(stop)) {}

DirectoryReadAhead::~DirectoryReadAhead() {
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        queue_.clear();
        queuedAhead_.clear();
    }
    queued_.notify_all();
    for (const TaskHandle<void>& reader : readers_)
        reader.wait();
}

DirectoryReadAhead::Ticket DirectoryReadAhead::request(const std::string& path) {
    if (!readsAhead()) {
        auto ticket = std::make_shared<Request>();
        ticket->path = path;
        return ticket;
    }
    Ticket ticket;
    {
        const std::lock_guard lock(mutex_);
        if (auto known = queuedAhead_.extract(path))
            return std::move(known.mapped());
        ticket = enqueue(path);
    }
    startReaders();
    queued_.notify_one();
    return ticket;
}

DirectoryReadAhead::Ticket DirectoryReadAhead::enqueue(const std::string& path) {
    auto ticket = std::make_shared<Request>();
    ticket->path = path;
    queue_.push_back(ticket);
    return ticket;
}

ListedDirectory DirectoryReadAhead::take(const Ticket& ticket) {
    std::unique_lock lock(mutex_);
    if (ticket->state == Request::State::queued) {
        ticket->state = Request::State::reading;
        lock.unlock();
        return listDirectory(ticket->path, fileSystem_, prepare_, stop_);
    }
    finished_.wait(lock, [&] { return ticket->state == Request::State::read; });
    --listingsAhead_;
    lock.unlock();
    queued_.notify_one();
    return std::move(ticket->listing);
}

void DirectoryReadAhead::startReaders() {
    if (!readers_.empty())
        return;
    for (std::size_t reader = 0; reader < readerCount_; ++reader)
        readers_.push_back(pool_->submit(stop_, [this](std::stop_token) { readUntilClosed(); }));
}

DirectoryReadAhead::Ticket DirectoryReadAhead::nextQueued() {
    std::unique_lock lock(mutex_);
    while (true) {
        queued_.wait(lock, [&] {
            return closed_ || stop_.stop_requested() ||
                   (!queue_.empty() && listingsAhead_ < listingsAheadPerReader * readerCount_);
        });
        if (closed_ || stop_.stop_requested())
            return nullptr;
        Ticket ticket = std::move(queue_.back());
        queue_.pop_back();
        if (ticket->state == Request::State::queued) {
            ticket->state = Request::State::reading;
            ++listingsAhead_;
            return ticket;
        }
    }
}

void DirectoryReadAhead::readUntilClosed() {
    while (const Ticket ticket = nextQueued()) {
        ListedDirectory listing = listDirectory(ticket->path, fileSystem_, prepare_, stop_);
        {
            const std::lock_guard lock(mutex_);
            ticket->listing = std::move(listing);
            ticket->state = Request::State::read;
            queueSubdirectories(*ticket);
        }
        finished_.notify_all();
        queued_.notify_all();
    }
}

/// In listing order, so that the last one, which the walk enters first, is read first.
void DirectoryReadAhead::queueSubdirectories(const Request& read) {
    for (const ListedEntry& entry : read.listing.entries) {
        if (closed_)
            return;
        if (entry.statError != 0 || !S_ISDIR(entry.status.st_mode) || entry.isPseudoFileSystemMount)
            continue;
        if (!mayEnter_(entry.path))
            continue;
        queuedAhead_.emplace(entry.path, enqueue(entry.path));
    }
}

} // namespace kelvane::duplicateengine
