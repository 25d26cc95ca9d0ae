#include "DuplicateEngine/DuplicateScanProgress.h"

namespace kelvane::DuplicatePathIssueMessage {

namespace {

std::string providerName(const std::optional<std::string>& providerDisplayName) {
    return providerDisplayName.value_or("Cloud provider");
}

} // namespace

std::string cloudOnlyPlaceholder(const std::optional<std::string>& providerDisplayName) {
    return providerName(providerDisplayName) + " placeholder skipped before hashing.";
}

std::string cloudProviderStateUnknown(const std::optional<std::string>& providerDisplayName) {
    return providerName(providerDisplayName) +
           " state is unknown, so the file was not opened for hashing.";
}

} // namespace kelvane::DuplicatePathIssueMessage
