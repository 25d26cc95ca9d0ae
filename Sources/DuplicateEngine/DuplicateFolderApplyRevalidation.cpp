#include "DuplicateEngine/DuplicateFolderApplyRevalidation.h"

#include "Support/Paths.h"

namespace kelvane {

namespace {

std::string standardized(std::string_view path) {
    return path.empty() ? std::string() : standardizedFilePath(path);
}

} // namespace

DuplicateFolderApplyRevalidationCandidate
DuplicateFolderApplyRevalidationCandidate::make(std::string_view path,
                                                DuplicateFolderProof expectedProof) {
    return {standardized(path), std::move(expectedProof)};
}

DuplicateFolderApplyRevalidatedFolder
DuplicateFolderApplyRevalidatedFolder::make(std::string_view path, DuplicateFolderProof proof) {
    return {standardized(path), std::move(proof)};
}

DuplicateFolderApplyRevalidationIssue
DuplicateFolderApplyRevalidationIssue::make(std::string_view path,
                                            DuplicateFolderApplyRevalidationIssueReason reason,
                                            std::string message) {
    return {standardized(path), reason, std::move(message)};
}

std::string DuplicateFolderApplyRevalidationIssue::id() const {
    return path + "#" + std::string(rawValue(reason));
}

bool DuplicateFolderApplyRevalidationResult::isFullyValid() const {
    return issues.empty() && static_cast<std::int64_t>(validFolders.size()) == checkedCount;
}

std::vector<std::string> DuplicateFolderApplyRevalidationResult::validPaths() const {
    std::vector<std::string> paths;
    paths.reserve(validFolders.size());
    for (const DuplicateFolderApplyRevalidatedFolder& folder : validFolders)
        paths.push_back(folder.path);
    return paths;
}

} // namespace kelvane
