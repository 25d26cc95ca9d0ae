#include "ActionsEngine/ActionsEngineType.h"

#include "ActionsEngine/CleanupPaths.h"

namespace kelvane {

CleanupResult ActionsEngineType::performWithPrecheck(CleanupActionKind action,
                                                     const std::vector<std::string>& paths,
                                                     bool dryRun,
                                                     const CleanupPrecheck& precheck) const {
    const std::vector<std::string> candidates = normalizedCleanupPaths(paths);
    if (dryRun || !precheck)
        return perform(action, candidates, dryRun);

    std::vector<std::string> accepted;
    std::vector<CleanupItemError> rejections;
    for (const std::string& candidate : candidates) {
        if (auto error = precheck(candidate))
            rejections.push_back(std::move(*error));
        else
            accepted.push_back(candidate);
    }
    CleanupResult result;
    if (!accepted.empty())
        result = perform(action, accepted, false);
    result.attemptedItemsCount = static_cast<std::int64_t>(candidates.size());
    result.itemErrors.insert(result.itemErrors.begin(), rejections.begin(), rejections.end());
    return result;
}

} // namespace kelvane
