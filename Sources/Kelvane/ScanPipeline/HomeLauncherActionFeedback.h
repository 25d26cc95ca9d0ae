#pragma once

#include "Kelvane/Core/Records/KLFeedbackTone.h"

#include <optional>
#include <string>

#ifndef Q_MOC_RUN
#include "Support/UUID.h"
#endif

namespace kelvane {

/// The banner left by a start or choose action; a fresh id for every banner, so that a repeated
/// message still replaces the previous one.
struct HomeLauncherActionFeedback {
    UUID id;
    KLFeedbackTone tone = KLFeedbackTone::info;
    std::string title;
    std::string message;
    /// The custom folder the banner calls unavailable: the banner holds only while it is.
    std::optional<std::string> unavailableCustomFolder;

    friend bool operator==(const HomeLauncherActionFeedback&,
                           const HomeLauncherActionFeedback&) = default;
};

/// A new banner with a fresh id.
HomeLauncherActionFeedback makeActionFeedback(KLFeedbackTone tone, std::string title,
                                              std::string message);

} // namespace kelvane
