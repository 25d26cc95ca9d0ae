/*
 * Builds the values of the folder re-check and sums up its result. The `make` functions pass each
 * path through the same standardisation, so candidates, valid folders and issues can be matched by
 * path.
 */
#include "DuplicateEngine/DuplicateFolderApplyRevalidation.h"

#include "DuplicateEngine/DuplicateApplyRevalidation.h"

namespace kelvane {

DuplicateFolderApplyRevalidationCandidate
DuplicateFolderApplyRevalidationCandidate::make(std::string_view path,
                                                DuplicateFolderProof expectedProof) {
    return {standardizedCandidatePath(path), std::move(expectedProof)};
}

DuplicateFolderApplyRevalidatedFolder
DuplicateFolderApplyRevalidatedFolder::make(std::string_view path, DuplicateFolderProof proof) {
    return {standardizedCandidatePath(path), std::move(proof)};
}

DuplicateFolderApplyRevalidationIssue
DuplicateFolderApplyRevalidationIssue::make(std::string_view path,
                                            DuplicateFolderApplyRevalidationIssueReason reason,
                                            std::string message) {
    return {standardizedCandidatePath(path), reason, std::move(message)};
}

// The message is not part of the id, so two issues with the same path and reason share one, such
// as "/a/b#symlink".
std::string DuplicateFolderApplyRevalidationIssue::id() const {
    return path + "#" + std::string(rawValue(reason));
}

bool DuplicateFolderApplyRevalidationResult::isFullyValid() const {
    // Both tests are needed: a cancelled check may have 3 candidates, 2 valid folders and no
    // issue.
    return issues.empty() && static_cast<std::int64_t>(validFolders.size()) == checkedCount;
}

// Keeps the order of `validFolders` and doesn't consult `isFullyValid`, which callers must ask
// themselves.
std::vector<std::string> DuplicateFolderApplyRevalidationResult::validPaths() const {
    std::vector<std::string> paths;
    paths.reserve(validFolders.size());
    for (const DuplicateFolderApplyRevalidatedFolder& folder : validFolders)
        paths.push_back(folder.path);
    return paths;
}

} // namespace kelvane
