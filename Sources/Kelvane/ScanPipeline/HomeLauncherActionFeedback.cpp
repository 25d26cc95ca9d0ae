/*
 * Builds a banner with a random id from its tone and texts; no custom folder is named unavailable
 * yet.
 */
#include "Kelvane/ScanPipeline/HomeLauncherActionFeedback.h"

#include <utility>

namespace kelvane {

HomeLauncherActionFeedback makeActionFeedback(KLFeedbackTone tone, std::string title,
                                              std::string message) {
    return {UUID::random(), tone, std::move(title), std::move(message), std::nullopt};
}

} // namespace kelvane
