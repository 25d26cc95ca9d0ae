/*
 * Gives a duplicate folder scan its configuration from fixed values matched by position, reading
 * no slice state, so their order must follow the configuration type's.
 */
#include "Kelvane/DuplicateReview/DuplicatesSlice.h"

namespace kelvane {

DuplicateFolderScanConfiguration DuplicatesSlice::makeDuplicateFolderScanConfiguration() const {
    return {65'536,
            1'048'576,
            1,
            DuplicateCloudScanHandling::localMaterializedOnly,
            nullptr,
            {},
            std::nullopt,
            DuplicateFolderPackagePolicy::boundary,
            {},
            DuplicateScanLogger::disabled(),
            std::nullopt};
}

} // namespace kelvane
