/*
 * Answers, for a path met during a walk, whether it is left out and with which reason; an empty
 * optional means it stays in. The constructor brings the configured lists into one normal form,
 * and each question brings its path into the matching form before comparing, so the two sides must
 * change together. The questions are const, look at the path text and the policy's own fields, and
 * can be asked in any order.
 */
#include "DuplicateEngine/DuplicateScanPolicy.h"

#include "Platform/PackageDirectory.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

namespace kelvane {

namespace {

/// The text after the last "." of the last component; empty without one.
std::string_view pathExtension(std::string_view path) {
    const std::string_view name = lastPathComponent(path);
    const std::size_t dot = name.rfind('.');
    // Without the npos test, npos + 1 would wrap to 0 and a name with no dot would be returned
    // whole. "a.tar.gz" gives "gz", and ".profile" gives "profile".
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

// Removing dots can uncover white space and the reverse, so passes repeat until one changes
// nothing: ". .jpg" becomes " .jpg", then "jpg", and a third pass returns it. The result is a view
// into `text`, which must outlive it.
std::string_view trimmedDotsAndWhitespace(std::string_view text) {
    while (true) {
        std::string_view trimmed = unicode::trimmedWhitespaceAndNewlines(text);
        while (!trimmed.empty() && trimmed.front() == '.')
            trimmed.remove_prefix(1);
        while (!trimmed.empty() && trimmed.back() == '.')
            trimmed.remove_suffix(1);
        if (trimmed.size() == text.size())
            return trimmed;
        text = trimmed;
    }
}

std::string normalisedFileExtension(std::string_view extension) {
    return unicode::lowercased(trimmedDotsAndWhitespace(extension));
}

std::optional<std::set<std::string>>
normalisedIncludedExtensions(const std::optional<std::set<std::string>>& extensions) {
    if (!extensions)
        return std::nullopt;
    std::set<std::string> normalised;
    for (const std::string& extension : *extensions) {
        std::string entry = normalisedFileExtension(extension);
        if (!entry.empty())
            normalised.insert(std::move(entry));
    }
    // A list such as {"."} normalises to nothing; returning an empty set instead would make
    // fileTypeIssueReason reject every file.
    if (normalised.empty())
        return std::nullopt;
    return normalised;
}

// Compares exactly, so the extension must already be lower-cased.
bool isApplicationLibraryExtension(std::string_view extension) {
    return extension == "app" || extension == "photoslibrary" || extension == "musiclibrary";
}

} // namespace

DuplicateScanPolicy::DuplicateScanPolicy(
    const std::vector<std::string>& excludedPathPrefixes_,
    const std::set<std::string>& excludedPackageExtensions_,
    const std::optional<std::set<std::string>>& includedFileExtensions_,
    bool excludeFinderPackages_, bool excludeAppContainers_, bool skipSymlinks_,
    DuplicateCloudScanHandling cloudHandling_)
    : includedFileExtensions(normalisedIncludedExtensions(includedFileExtensions_)),
      excludeFinderPackages(excludeFinderPackages_), excludeAppContainers(excludeAppContainers_),
      skipSymlinks(skipSymlinks_), cloudHandling(cloudHandling_) {
    for (const std::string& prefix : excludedPathPrefixes_)
        excludedPathPrefixes.push_back(standardizedFilePath(prefix));
    // Dots are not trimmed here, so entries are expected as "app", the form pathExtension yields.
    for (const std::string& extension : excludedPackageExtensions_)
        excludedPackageExtensions.insert(unicode::lowercased(extension));
}

DuplicateScanPolicy DuplicateScanPolicy::standard(const HomeDirectory& home) {
    // The three adjacent flags are packages, containers and links, in that order; the compiler
    // would not notice a swap.
    return DuplicateScanPolicy(appContainerRoots(home), {"app", "photoslibrary", "musiclibrary"},
                               std::nullopt, true, true, true,
                               DuplicateCloudScanHandling::localMaterializedOnly);
}

std::vector<std::string> DuplicateScanPolicy::appContainerRoots(const HomeDirectory& home) {
    const std::string library = joinedPath(home.path(), "Library");
    return {joinedPath(library, "Containers"), joinedPath(library, "Group Containers")};
}

std::optional<DuplicatePathIssueReason>
DuplicateScanPolicy::appContainerIssueReason(std::string_view path) const {
    // The flag governs the whole prefix list: when it is off, no prefix is tested.
    if (!excludeAppContainers)
        return std::nullopt;
    const std::string standardized = standardizedFilePath(path);
    for (const std::string& prefix : excludedPathPrefixes) {
        if (isPathInside(prefix, standardized))
            return DuplicatePathIssueReason::appContainer;
    }
    return std::nullopt;
}

std::optional<DuplicatePathIssueReason>
DuplicateScanPolicy::packageIssueReason(std::string_view directoryPath, bool isPackage) const {
    const std::string extension = unicode::lowercased(pathExtension(directoryPath));
    // The extension list comes first and applies whatever `isPackage` or the Finder flag say:
    // "Foo.APP" becomes "app" and gives `appLibrary`, while a listed extension outside the three
    // library ones gives `packageDirectory`.
    if (excludedPackageExtensions.contains(extension))
        return isApplicationLibraryExtension(extension)
                   ? DuplicatePathIssueReason::appLibrary
                   : DuplicatePathIssueReason::packageDirectory;
    if (excludeFinderPackages && isPackage)
        return DuplicatePathIssueReason::packageDirectory;
    return std::nullopt;
}

std::optional<DuplicatePathIssueReason>
DuplicateScanPolicy::packageIssueReason(std::string_view directoryPath) const {
    return packageIssueReason(directoryPath,
                              isPackageDirectoryName(lastPathComponent(directoryPath)));
}

std::optional<DuplicatePathIssueReason>
DuplicateScanPolicy::fileTypeIssueReason(std::string_view filePath) const {
    if (!includedFileExtensions)
        return std::nullopt;
    // A file without an extension yields an empty string, which the normalised set never holds, so
    // an active filter leaves it out. "Photo.JPG" is looked up as "jpg".
    if (includedFileExtensions->contains(normalisedFileExtension(pathExtension(filePath))))
        return std::nullopt;
    return DuplicatePathIssueReason::excludedFileType;
}

} // namespace kelvane
