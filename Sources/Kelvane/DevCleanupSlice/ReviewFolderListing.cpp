/*
 * Lists a folder's visible entries and builds review items that cover a single path. Entry
 * attributes are read relative to the opened folder, and the paths put together here can then be
 * handed to singlePathReviewItem, which measures their size.
 */
#include "Kelvane/DevCleanupSlice/ReviewFolderListing.h"

#include "Kelvane/DevCleanupSlice/PathByteSize.h"
#include "ScannerEngine/DirectoryReader.h"
#include "Support/FileDescriptor.h"
#include "Support/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace kelvane {

namespace {

Date modificationDate(const struct stat& info) {
    return Date::fromSecondsSince1970(static_cast<double>(info.st_mtim.tv_sec) +
                                      static_cast<double>(info.st_mtim.tv_nsec) / 1e9);
}

} // namespace

std::optional<std::vector<ReviewFolderEntry>> listReviewFolder(const std::string& path) {
    // There is no O_NOFOLLOW here, so a folder path that is itself a link is listed, while links
    // among its entries are dropped below.
    const FileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return std::nullopt;
    std::vector<ReviewFolderEntry> entries;
    const int readError = forEachDirectoryEntryName(folder.get(), [&](const char* name) {
        if (name[0] == '.')
            return;
        struct stat info {};
        if (::fstatat(folder.get(), name, &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(info.st_mode))
            return;
        entries.push_back(ReviewFolderEntry{.name = name,
                                            .path = joinedPath(path, name),
                                            .isDirectory = S_ISDIR(info.st_mode),
                                            .modifiedAt = modificationDate(info)});
    });
    // A read error after some entries were found keeps the partial list; an error with no entries
    // gives none, which sets it apart from an empty folder.
    if (readError != 0 && entries.empty())
        return std::nullopt;
    return entries;
}

DevProfileGuidedReviewItem
singlePathReviewItem(const std::string& path, std::string title,
                     DevProfileGuidedReviewItem::Kind kind,
                     std::optional<DevProfileGuidedReviewItem::Metadata> metadata) {
    // The path serves as id, shown path and sole removal path. Measuring a folder walks its whole
    // tree, so the call can take long.
    return DevProfileGuidedReviewItem{
        .id = path,
        .title = std::move(title),
        .primaryPath = path,
        .secondaryPaths = {},
        .bytes = pathByteSize(path),
        .kind = kind,
        .removalPaths = {path},
        .metadata = std::move(metadata),
    };
}

} // namespace kelvane
