#pragma once

#include "DuplicateIndex/DuplicateIndexDiagnostic.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/KelvaneError.h"

#include <exception>
#include <stop_token>
#include <string>

namespace kelvane {

/// How the event stream of a duplicate scan ended, as the scan runs of both modes tell it.
struct DuplicateScanStreamEnd {
    enum class Kind { completed, cancelled, failed };

    Kind kind = Kind::completed;
    /// For a failure: what the user is shown, and the error's type name for logs.
    std::string message;
    std::string errorKind;
};

/// Reads the stream `open` gives to its end, handing each event to `apply`. A stop requested on
/// `stop`, or an engine that was cancelled, ends it as cancelled; any other error as failed.
template <typename Open, typename Apply>
DuplicateScanStreamEnd readDuplicateScanStream(Open open, const std::stop_token& stop,
                                               Apply apply) {
    using Kind = DuplicateScanStreamEnd::Kind;
    try {
        auto stream = open();
        while (auto event = stream.next(stop))
            apply(*event);
        return {};
    } catch (const CancellationError&) {
        return {Kind::cancelled, {}, {}};
    } catch (const std::exception& error) {
        return {Kind::failed, localizedDescription(std::current_exception()),
                duplicateindex::unqualifiedTypeName(error)};
    }
}

} // namespace kelvane
