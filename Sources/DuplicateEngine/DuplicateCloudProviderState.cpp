/*
 * Builds cloud provider states and supplies the display names they carry. States for managed files
 * go through one factory that fills in a missing name from the provider kind, while unmanaged
 * files share a single constant state. The resolver's shortcut turns a resolved state into none
 * when no provider manages the path.
 */
#include "DuplicateEngine/DuplicateCloudProviderState.h"

namespace kelvane {

std::string_view displayName(DuplicateCloudProviderKind kind) {
    switch (kind) {
    case DuplicateCloudProviderKind::iCloudDrive:
        return "iCloud Drive";
    case DuplicateCloudProviderKind::dropbox:
        return "Dropbox";
    case DuplicateCloudProviderKind::googleDrive:
        return "Google Drive";
    case DuplicateCloudProviderKind::oneDrive:
        return "OneDrive";
    case DuplicateCloudProviderKind::box:
        return "Box";
    case DuplicateCloudProviderKind::creativeCloud:
        return "Creative Cloud Files";
    case DuplicateCloudProviderKind::fileProvider:
        return "File Provider";
    case DuplicateCloudProviderKind::unknownProvider:
        // Shares the generic name below with any value outside the listed kinds.
        break;
    }
    return "Cloud provider";
}

DuplicateCloudProviderState DuplicateCloudProviderState::make(
    std::optional<DuplicateCloudProviderKind> providerKind,
    std::optional<std::string> providerDisplayName, DuplicateCloudLocality locality,
    DuplicateCloudDetectionConfidence detectionConfidence, bool isProviderManaged,
    std::string reasonCode, std::optional<std::string> recoveryHint) {
    // A name given by the caller wins over the kind's own. With neither a name nor a kind, the
    // name stays none.
    if (!providerDisplayName && providerKind)
        providerDisplayName = std::string(displayName(*providerKind));
    return DuplicateCloudProviderState{providerKind,
                                       std::move(providerDisplayName),
                                       locality,
                                       detectionConfidence,
                                       isProviderManaged,
                                       std::move(reasonCode),
                                       std::move(recoveryHint)};
}

const DuplicateCloudProviderState& DuplicateCloudProviderState::notProviderManaged() {
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference. The initialisation is safe when several threads make that first call together.
    static const DuplicateCloudProviderState state{
        std::nullopt,
        std::nullopt,
        DuplicateCloudLocality::notProviderManaged,
        DuplicateCloudDetectionConfidence::notCloudManaged,
        false,
        "not_provider_managed",
        std::nullopt};
    return state;
}

DuplicateCloudProviderState DuplicateCloudProviderState::providerManaged(
    DuplicateCloudProviderKind kind, DuplicateCloudLocality locality,
    DuplicateCloudDetectionConfidence detectionConfidence, std::string reasonCode,
    std::optional<std::string> recoveryHint) {
    // Passing no name makes the factory derive it: the kind dropbox yields "Dropbox".
    return make(kind, std::nullopt, locality, detectionConfidence, true, std::move(reasonCode),
                std::move(recoveryHint));
}

std::optional<DuplicateCloudProviderState>
DuplicateCloudProviderStateResolving::managedState(std::string_view path) const {
    DuplicateCloudProviderState state = resolve(path);
    // Only the flag decides here, not the locality, which matches the first test of the cloud
    // policy.
    if (!state.isProviderManaged)
        return std::nullopt;
    return state;
}

} // namespace kelvane
