#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvane {

class FileDescriptor;

/// The whole content of a file, followed by at least `padding` readable bytes (zeros in a
/// mapping): a regular file is mapped read-only, anything else read. A file replaced by a rename
/// keeps its mapping whole; one truncated in place while mapped would fault, so only map files
/// that are written by replacing them. Throws FileSystemError.
class MappedFile {
public:
    /// How the mapping will be read.
    enum class Access {
        /// Front to back, once: the kernel reads ahead.
        sequential,
        /// Everywhere, from several threads: every page is read in at once.
        whole,
        /// From several threads, each through stretches of its own that it then lets go with
        /// releasePages: pages are read in as they are touched.
        inStretches,
    };

    explicit MappedFile(const std::string& path, std::size_t padding = 0,
                        Access access = Access::sequential);
    /// The content of the file open as `file` (which the caller may close afterwards); `path`
    /// names it in errors and is read when the file is not a regular one.
    MappedFile(const FileDescriptor& file, const std::string& path, std::size_t padding = 0,
               Access access = Access::sequential);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view bytes() const { return bytes_; }

    /// Lets the system take back the memory of the whole pages before `offset`, which the reader
    /// is done with: a large file read front to back then never holds all of its pages resident.
    /// Those bytes read the same if touched again (the pages are read in once more). Does nothing
    /// for a file that was read instead of mapped.
    void releasePagesBefore(std::size_t offset) const;
    /// As releasePagesBefore, for the whole pages within [begin, end): the pages that bytes
    /// outside it share stay.
    void releasePages(std::size_t begin, std::size_t end) const;

    /// A reader that moves front to back from `begin` and lets the pages behind it go every half
    /// megabyte, so that it holds little more than the part it is reading: a read-ahead file may
    /// have a couple of megabytes mapped in for every page touched.
    class ReadingFront {
    public:
        ReadingFront(const MappedFile& file, std::size_t begin) : file_(file), released_(begin) {}
        /// The reader is done with the bytes before `offset`.
        void movedTo(std::size_t offset);

    private:
        const MappedFile& file_;
        std::size_t released_;
    };

private:
    void map(int fd, std::size_t size, std::size_t padding, Access access, const std::string& path);

    void* mapping_ = nullptr;
    std::size_t mappingLength_ = 0;
    std::string read_;
    std::string_view bytes_;
};

} // namespace kelvane
