#include "DuplicateEngine/DirectoryReadAhead.h"

#include "ScannerEngine/DirectoryReader.h"
#include "Support/FileDescriptor.h"
#include "Support/ParallelParts.h"
#include "Support/Paths.h"
#include "Support/UsableProcessorCount.h"

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace kelvane::duplicateengine {

namespace {

/// Listings the readers may hold that the walk has not taken yet, per reader: enough for the
/// readers to reach a huge directory (whose entries' status alone takes tens of milliseconds)
/// well before the walk does, few enough to take little memory (most listings are short).
constexpr std::size_t listingsAheadPerReader = 256;
/// A directory of more entries than this has them read in parts on threads of their own: one
/// huge directory would otherwise hold up the walk while the other readers wait.
constexpr std::size_t entriesPerPart = 1024;

/// Asks for the usable cores only for a directory big enough to split: nearly every directory is
/// read on the calling thread, and the question is a system call.
std::size_t partsFor(std::size_t entryCount) {
    const std::size_t wanted = entryCount / entriesPerPart;
    return wanted > 1 ? std::min(usableProcessorCount(), wanted) : 1;
}

bool isPseudoFileSystemMount(int directory, std::uint64_t directoryDevice, const char* name,
                             const struct stat& status, const MountTable& mounts) {
    const auto device = static_cast<std::uint64_t>(status.st_dev);
    return S_ISDIR(status.st_mode) && device != directoryDevice &&
           mountTypeAt(directory, name, device, mounts).isPseudoFileSystem;
}

} // namespace

namespace {

SharedText entryPath(std::string& buffer, std::size_t directoryLength, const char* name) {
    buffer.resize(directoryLength);
    buffer += name;
    return SharedText(buffer);
}

void prepareEntry(ListedEntry& entry, std::size_t directoryLength, int directory,
                  std::uint64_t device, const MetadataScanFileSystem& fileSystem,
                  const EntryPreparation& preparation) {
    const char* name = entry.path.c_str() + directoryLength;
    struct stat status {};
    if (::fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) != 0) {
        entry.statError = errno;
        return;
    }
    entry.mode = status.st_mode;
    entry.sizeInBytes = status.st_size;
    if (S_ISREG(status.st_mode)) {
        entry.prepared = preparation.prepareFile(entry.path, status);
        // The record holds the path now; dropping this copy here spares the walk's thread a
        // reference count on another thread's memory.
        if (entry.prepared->record)
            entry.path = SharedText();
        return;
    }
    entry.isPseudoFileSystemMount =
        isPseudoFileSystemMount(directory, device, name, status, fileSystem.mounts);
    if (S_ISDIR(status.st_mode) && !entry.isPseudoFileSystemMount)
        entry.exclusion = preparation.directoryExclusion(entry.path);
}

} // namespace

ListedDirectory listDirectory(const std::string& path, const MetadataScanFileSystem& fileSystem,
                              const EntryPreparation& preparation, const std::stop_token& stop) {
    ListedDirectory listed;
    const FileDescriptor directory(
        fileSystem.open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!directory || ::fstat(directory.get(), &status) != 0) {
        listed.error = errno;
        return listed;
    }
    thread_local std::string buffer;
    buffer = path;
    if (!path.ends_with('/'))
        buffer += '/';
    const std::size_t directoryLength = buffer.size();
    listed.error = forEachDirectoryEntryName(directory.get(), [&](const char* name) {
        listed.entries.emplace_back().path = entryPath(buffer, directoryLength, name);
    });
    if (listed.error != 0) {
        listed.entries.clear();
        return listed;
    }
    const auto device = static_cast<std::uint64_t>(status.st_dev);
    std::atomic<bool> cancelled = false;
    const auto prepareEntries = [&](std::size_t, std::size_t first, std::size_t end) {
        for (std::size_t index = first; index < end && !cancelled; ++index) {
            if (stop.stop_requested())
                cancelled = true;
            else
                prepareEntry(listed.entries[index], directoryLength, directory.get(), device,
                             fileSystem, preparation);
        }
    };
    const std::size_t parts = partsFor(listed.entries.size());
    if (parts > 1)
        runInParts(listed.entries.size(), parts, prepareEntries);
    else
        prepareEntries(0, 0, listed.entries.size());
    if (cancelled) {
        listed.error = ECANCELED;
        listed.entries.clear();
    }
    return listed;
}

struct DirectoryReadAhead::Request {
    enum class State { queued, reading, read };

    std::string path;
    /// Where the walk takes the directory: of two requests, the one whose place is
    /// lexicographically smaller is taken first. Each level holds the directory's rank among its
    /// siblings counted from the last one entered, which a depth-first walk enters first.
    WalkPlace walkPlace;
    State state = State::queued;
    ListedDirectory listing;
};

DirectoryReadAhead::DirectoryReadAhead(TaskPool* pool, std::size_t readers,
                                       const MetadataScanFileSystem& fileSystem,
                                       EntryPreparation preparation, std::stop_token stop)
    : pool_(readers >= 2 ? pool : nullptr), readerCount_(readers), fileSystem_(fileSystem),
      preparation_(std::move(preparation)), stop_(std::move(stop)) {}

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

bool DirectoryReadAhead::takenLater(const Ticket& lhs, const Ticket& rhs) {
    return lhs->walkPlace > rhs->walkPlace;
}

void DirectoryReadAhead::enqueue(Ticket ticket) {
    queue_.push_back(std::move(ticket));
    std::push_heap(queue_.begin(), queue_.end(), takenLater);
}

ListedDirectory DirectoryReadAhead::take(const std::string& path) {
    if (!readsAhead())
        return listDirectory(path, fileSystem_, preparation_, stop_);
    startReaders();
    std::unique_lock lock(mutex_);
    Ticket ticket;
    if (auto known = queuedAhead_.extract(path))
        ticket = std::move(known.mapped());
    if (!ticket || ticket->state == Request::State::queued) {
        if (ticket)
            ticket->state = Request::State::reading;
        lock.unlock();
        ListedDirectory listing = listDirectory(path, fileSystem_, preparation_, stop_);
        SubdirectoryRequests subdirectories =
            subdirectoryRequests(listing, ticket ? ticket->walkPlace : WalkPlace());
        lock.lock();
        queue(std::move(subdirectories), lock);
        return listing;
    }
    finished_.wait(lock, [&] { return ticket->state == Request::State::read; });
    const bool readersWereHeldBack = listingsAhead_-- == listingBudget();
    lock.unlock();
    if (readersWereHeldBack)
        queued_.notify_one();
    return std::move(ticket->listing);
}

std::size_t DirectoryReadAhead::listingBudget() const {
    return listingsAheadPerReader * readerCount_;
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
                   (!queue_.empty() && listingsAhead_ < listingBudget());
        });
        if (closed_ || stop_.stop_requested())
            return nullptr;
        std::pop_heap(queue_.begin(), queue_.end(), takenLater);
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
        ListedDirectory listing = listDirectory(ticket->path, fileSystem_, preparation_, stop_);
        SubdirectoryRequests subdirectories = subdirectoryRequests(listing, ticket->walkPlace);
        std::unique_lock lock(mutex_);
        ticket->listing = std::move(listing);
        ticket->state = Request::State::read;
        finished_.notify_all();
        queue(std::move(subdirectories), lock);
    }
}

/// Only those the walk enters, ranked as the walk takes them: the last one listed first. Made
/// before the lock is taken, so that readers hold it only to link them in.
DirectoryReadAhead::SubdirectoryRequests
DirectoryReadAhead::subdirectoryRequests(const ListedDirectory& listing,
                                         const WalkPlace& parentPlace) {
    std::vector<const ListedEntry*> entered;
    for (const ListedEntry& entry : listing.entries)
        if (entry.statError == 0 && S_ISDIR(entry.mode) && !entry.isPseudoFileSystemMount &&
            !entry.exclusion)
            entered.push_back(&entry);
    SubdirectoryRequests requests;
    requests.tickets.reserve(entered.size());
    for (std::size_t index = 0; index < entered.size(); ++index) {
        auto ticket = std::make_shared<Request>();
        ticket->path = entered[index]->path.view();
        ticket->walkPlace = parentPlace;
        ticket->walkPlace.push_back(static_cast<std::uint32_t>(entered.size() - 1 - index));
        requests.byPath.emplace(ticket->path, ticket);
        requests.tickets.push_back(std::move(ticket));
    }
    return requests;
}

void DirectoryReadAhead::queue(SubdirectoryRequests requests, std::unique_lock<std::mutex>& lock) {
    const std::size_t count = requests.tickets.size();
    if (closed_ || count == 0)
        return;
    for (Ticket& ticket : requests.tickets)
        enqueue(std::move(ticket));
    queuedAhead_.merge(requests.byPath);
    lock.unlock();
    // One reader woken per request: waking every reader for a directory of two subdirectories
    // sends most of them back to sleep through the lock they all take on waking.
    if (count >= readerCount_) {
        queued_.notify_all();
        return;
    }
    for (std::size_t request = 0; request < count; ++request)
        queued_.notify_one();
}

} // namespace kelvane::duplicateengine
