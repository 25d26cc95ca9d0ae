#pragma once

#include "DuplicateEngine/DuplicateCloudProviderState.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// Names the provider of a file from where it lies under a "/Users/<name>" home folder, and only
/// for such files asks for evidence of its download state. Linux sync clients expose none, so a
/// file in a provider folder resolves to locality `unknown` by the path alone.
class DefaultDuplicateCloudProviderStateResolver final
    : public DuplicateCloudProviderStateResolving {
public:
    static constexpr std::string_view defaultIdentifier = "default-public-url-resource-values-v1";

    explicit DefaultDuplicateCloudProviderStateResolver(
        std::string resolverIdentifier = std::string(defaultIdentifier));

    std::string resolverIdentifier() const override { return resolverIdentifier_; }
    DuplicateCloudProviderState resolve(std::string_view path) const override;
    std::optional<DuplicateCloudProviderState> managedState(std::string_view path) const override;

    /// The provider whose folder holds `path` (standardised first, compared ignoring case), or
    /// none outside every recognised provider folder.
    static std::optional<DuplicateCloudProviderKind> inferredProviderKind(std::string_view path);

    /// The state of a file of `kind`: with a locality from the file's download status the state
    /// is confirmed by it; without one it rests on the path heuristic with locality `unknown`.
    static DuplicateCloudProviderState
    providerState(DuplicateCloudProviderKind kind, std::optional<DuplicateCloudLocality> evidence);

    /// What the user can do to have a file of `kind` in `locality` hashed; none when nothing is
    /// needed.
    static std::optional<std::string> recoveryHint(DuplicateCloudLocality locality,
                                                   DuplicateCloudProviderKind kind);

private:
    std::string resolverIdentifier_;
};

} // namespace kelvane
