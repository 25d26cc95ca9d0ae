/*
 * Works out the safe step's byte figure and words the message that sets it against the plan's
 * review bytes.
 */
#include "Kelvane/AppUninstaller/AppUninstallSafeStep.h"

#include "Kelvane/AppUninstaller/AppUninstallCandidatePartition.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"

#include <algorithm>

namespace kelvane {

// An existing preview wins even with an estimate of 0: preview 0 and selection 500 give 0. A
// negative figure such as -20 also gives 0.
std::int64_t safeStepBytes(const std::optional<CleanupResult>& preview,
                           std::int64_t selectedBytes) {
    return std::max<std::int64_t>(preview ? preview->estimatedFreedBytes : selectedBytes, 0);
}

std::string reviewMoreMessage(const AppUninstallPlan& plan, std::int64_t safeStep,
                              const AppUninstallerText& text) {
    return text.format(text.keyed("app_uninstaller.next_step.review_more.message",
                                  "The current safe step covers only %@. %@ still need review if "
                                  "you want a more complete app removal."),
                       text.bytes(safeStep), text.bytes(reviewBytes(plan)));
}

} // namespace kelvane
