/*
 * Feeds the returning dashboard with chosen disk figures and profile names, through the frame and
 * developer cleanup slices.
 */
#include "KelvaneQuick/HomeReturningFixture.h"

#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Platform/SystemDiskSpace.h"

#include <cstdint>

namespace kelvane::testing {

void HomeReturningFixture::setSystemDiskSpace(ShellViewModel* viewModel, double freeBytes,
                                              double totalBytes) const {
    // QML numbers arrive as doubles, and the casts drop fractions: a total of 0.5 becomes 0 and so
    // counts as below 1.
    viewModel->frame()->setSystemDiskSpaceStatus(systemDiskSpaceStatus(
        static_cast<std::int64_t>(freeBytes), static_cast<std::int64_t>(totalBytes)));
}

void HomeReturningFixture::setDetectedProfiles(ShellViewModel* viewModel,
                                               const QStringList& names) const {
    viewModel->devCleanup()->detectedProfiles()->setTexts({names.begin(), names.end()});
}

} // namespace kelvane::testing
