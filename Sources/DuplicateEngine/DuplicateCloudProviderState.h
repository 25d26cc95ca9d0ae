#pragma once

#include "Support/Hashing.h"
#include "Support/RawEnum.h"
#include "Support/RecordFields.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

enum class DuplicateCloudProviderKind {
    iCloudDrive,
    dropbox,
    googleDrive,
    oneDrive,
    box,
    creativeCloud,
    fileProvider,
    unknownProvider,
};

/// "iCloud Drive", "Dropbox", …; "Cloud provider" for `unknownProvider`.
std::string_view displayName(DuplicateCloudProviderKind kind);

enum class DuplicateCloudLocality { notProviderManaged, localMaterialized, cloudOnly, unknown };

enum class DuplicateCloudDetectionConfidence {
    notCloudManaged,
    pathHeuristic,
    resourceValues,
    injected,
};

enum class DuplicateCloudScanHandling {
    localMaterializedOnly,
    includeCloudOnlyWithExplicitUserConsent,
};

constexpr bool includesCloudOnlyFiles(DuplicateCloudScanHandling handling) {
    return handling == DuplicateCloudScanHandling::includeCloudOnlyWithExplicitUserConsent;
}

template <>
struct RawEnumTraits<DuplicateCloudProviderKind> {
    using E = DuplicateCloudProviderKind;
    static constexpr std::array<std::pair<E, std::string_view>, 8> cases = {{
        {E::iCloudDrive, "iCloudDrive"},
        {E::dropbox, "dropbox"},
        {E::googleDrive, "googleDrive"},
        {E::oneDrive, "oneDrive"},
        {E::box, "box"},
        {E::creativeCloud, "creativeCloud"},
        {E::fileProvider, "fileProvider"},
        {E::unknownProvider, "unknownProvider"},
    }};
};

template <>
struct RawEnumTraits<DuplicateCloudLocality> {
    using E = DuplicateCloudLocality;
    static constexpr std::array<std::pair<E, std::string_view>, 4> cases = {{
        {E::notProviderManaged, "notProviderManaged"},
        {E::localMaterialized, "localMaterialized"},
        {E::cloudOnly, "cloudOnly"},
        {E::unknown, "unknown"},
    }};
};

template <>
struct RawEnumTraits<DuplicateCloudDetectionConfidence> {
    using E = DuplicateCloudDetectionConfidence;
    static constexpr std::array<std::pair<E, std::string_view>, 4> cases = {{
        {E::notCloudManaged, "notCloudManaged"},
        {E::pathHeuristic, "pathHeuristic"},
        {E::resourceValues, "resourceValues"},
        {E::injected, "injected"},
    }};
};

template <>
struct RawEnumTraits<DuplicateCloudScanHandling> {
    using E = DuplicateCloudScanHandling;
    static constexpr std::array<std::pair<E, std::string_view>, 2> cases = {{
        {E::localMaterializedOnly, "localMaterializedOnly"},
        {E::includeCloudOnlyWithExplicitUserConsent, "includeCloudOnlyWithExplicitUserConsent"},
    }};
};

/// The cloud-provider state of one file.
struct DuplicateCloudProviderState {
    std::optional<DuplicateCloudProviderKind> providerKind;
    std::optional<std::string> providerDisplayName;
    DuplicateCloudLocality locality = DuplicateCloudLocality::notProviderManaged;
    DuplicateCloudDetectionConfidence detectionConfidence =
        DuplicateCloudDetectionConfidence::notCloudManaged;
    bool isProviderManaged = false;
    std::string reasonCode;
    std::optional<std::string> recoveryHint;

    /// An absent display name is taken from the kind, and stays absent without a kind.
    static DuplicateCloudProviderState make(std::optional<DuplicateCloudProviderKind> providerKind,
                                            std::optional<std::string> providerDisplayName,
                                            DuplicateCloudLocality locality,
                                            DuplicateCloudDetectionConfidence detectionConfidence,
                                            bool isProviderManaged, std::string reasonCode,
                                            std::optional<std::string> recoveryHint);

    /// No provider, locality `notProviderManaged`, reason code "not_provider_managed".
    static const DuplicateCloudProviderState& notProviderManaged();

    static DuplicateCloudProviderState
    providerManaged(DuplicateCloudProviderKind kind, DuplicateCloudLocality locality,
                    DuplicateCloudDetectionConfidence detectionConfidence, std::string reasonCode,
                    std::optional<std::string> recoveryHint);

    static constexpr auto fields() {
        using S = DuplicateCloudProviderState;
        return std::tuple{Field{"providerKind", &S::providerKind},
                          Field{"providerDisplayName", &S::providerDisplayName},
                          Field{"locality", &S::locality},
                          Field{"detectionConfidence", &S::detectionConfidence},
                          Field{"isProviderManaged", &S::isProviderManaged},
                          Field{"reasonCode", &S::reasonCode},
                          Field{"recoveryHint", &S::recoveryHint}};
    }

    friend bool operator==(const DuplicateCloudProviderState&,
                           const DuplicateCloudProviderState&) = default;
};

/// The per-file cloud-state lookup of both duplicate engines; called from several hashing tasks
/// at once, so implementations must be safe for concurrent calls.
class DuplicateCloudProviderStateResolving {
public:
    virtual ~DuplicateCloudProviderStateResolving() = default;

    /// Names the resolver and its rules; the scans log it.
    virtual std::string resolverIdentifier() const = 0;
    /// The state of the file at `path`; never fails.
    virtual DuplicateCloudProviderState resolve(std::string_view path) const = 0;
    /// The state of the file at `path` when a provider manages it, else none. A resolver that can
    /// tell an unmanaged file cheaply answers it without building a state, which a scan asks for
    /// every candidate of each hash phase.
    virtual std::optional<DuplicateCloudProviderState> managedState(std::string_view path) const;
};

} // namespace kelvane
