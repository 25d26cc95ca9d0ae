#pragma once

#include "DomainModels/ScanProgress.h"
#include "DomainModels/ScanSession.h"

#include <string>
#include <variant>

namespace kelvane {

/// Where the disk scan stands: running with its progress, cancelled at some progress, completed
/// with its session, failed with a message, or idle.
struct ScanState {
    struct Scanning {
        ScanProgress progress;
        friend bool operator==(const Scanning&, const Scanning&) = default;
    };
    struct Cancelled {
        ScanProgress progress;
        friend bool operator==(const Cancelled&, const Cancelled&) = default;
    };
    struct Completed {
        ScanSession session;
        friend bool operator==(const Completed&, const Completed&) = default;
    };
    struct Failed {
        std::string message;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    struct Idle {
        friend bool operator==(Idle, Idle) = default;
    };

    std::variant<Idle, Scanning, Cancelled, Completed, Failed> value = Idle{};

    bool isScanning() const { return std::holds_alternative<Scanning>(value); }
    bool isIdle() const { return std::holds_alternative<Idle>(value); }
    /// A run ended without a result: stopped by the user or failed.
    bool endedWithoutResult() const {
        return std::holds_alternative<Cancelled>(value) || std::holds_alternative<Failed>(value);
    }

    friend bool operator==(const ScanState&, const ScanState&) = default;
};

} // namespace kelvane
