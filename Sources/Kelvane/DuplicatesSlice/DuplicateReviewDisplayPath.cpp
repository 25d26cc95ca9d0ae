/*
 * Standardises the path and the root so they compare as text, then returns either the part below
 * the root or the home-abbreviated path.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewDisplayPath.h"

#include "Kelvane/Cleanup/CleanupGuardrail.h"
#include "Support/Paths.h"

namespace kelvane {

std::string duplicateReviewDisplayPath(std::string_view path, std::string_view scannedRoot,
                                       std::string_view home) {
    const std::string standardized = standardizedFilePath(path);
    const std::string root =
        scannedRoot.empty() ? std::string() : standardizedFilePath(scannedRoot);
    // Root "/" is ruled out because cutting at size plus one would start at index 2 and drop the
    // name's first letter.
    const bool belowRoot =
        !root.empty() && root != "/" && standardized != root && isPathInside(root, standardized);
    if (!belowRoot || root == standardizedFilePath(home))
        return abbreviatedHomePath(standardized, home);
    return standardized.substr(root.size() + 1);
}

} // namespace kelvane
