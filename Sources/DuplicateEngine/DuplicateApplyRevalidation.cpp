/*
 * Builds the values that the re-check takes and gives, and sums up its result. Each `make` sends
 * its path through standardizedCandidatePath, so candidates, valid files and issues made here
 * spell a path alike. An empty path stays empty, which is the mark by which
 * distinctCandidatesByPath drops a candidate.
 */
#include "DuplicateEngine/DuplicateApplyRevalidation.h"

#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {

std::string standardizedCandidatePath(std::string_view path) {
    return path.empty() ? std::string() : standardizedFilePath(path);
}

DuplicateApplyRevalidationCandidate DuplicateApplyRevalidationCandidate::make(
    std::string_view path, std::int64_t expectedSizeInBytes, std::optional<Date> expectedModifiedAt,
    std::optional<DuplicateFileIdentity> expectedIdentity, DuplicateContentHash expectedFullHash) {
    return {standardizedCandidatePath(path), std::max<std::int64_t>(expectedSizeInBytes, 0),
            expectedModifiedAt, expectedIdentity, std::move(expectedFullHash)};
}

DuplicateApplyRevalidatedFile
DuplicateApplyRevalidatedFile::make(std::string_view path, std::int64_t sizeInBytes,
                                    std::optional<DuplicateFileIdentity> identity,
                                    std::optional<Date> modifiedAt) {
    return {standardizedCandidatePath(path), std::max<std::int64_t>(sizeInBytes, 0), identity,
            modifiedAt};
}

DuplicateApplyRevalidationIssue DuplicateApplyRevalidationIssue::make(
    std::string_view path, DuplicateApplyRevalidationIssueReason reason, std::string message) {
    return {standardizedCandidatePath(path), reason, std::move(message)};
}

// The reason is part of the id because one file can have both a date and a hash issue, which the
// path alone would not tell apart.
std::string DuplicateApplyRevalidationIssue::id() const {
    return path + "#" + std::string(rawValue(reason));
}

// Looking for issues is not enough, since a stopped check records none for the files it did not
// reach: 3 candidates with 2 valid files and no issue give false. No candidates at all give true.
bool DuplicateApplyRevalidationResult::isFullyValid() const {
    return issues.empty() && static_cast<std::int64_t>(validFiles.size()) == checkedCount;
}

std::vector<std::string> DuplicateApplyRevalidationResult::validPaths() const {
    std::vector<std::string> paths;
    paths.reserve(validFiles.size());
    for (const DuplicateApplyRevalidatedFile& file : validFiles)
        paths.push_back(file.path);
    return paths;
}

} // namespace kelvane
