#pragma once

#include "DevProfiles/DevProfile.h"
#include "DevProfiles/DevProfileDetection.h"
#include "DevProfiles/DevProfileRefreshEvent.h"
#include "Support/Concurrency/AsyncChannel.h"

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace kelvane {

using DevProfileRefreshStream = AsyncChannel<DevProfileRefreshEvent>::Consumer;

/// Finds and sizes the developer profiles. A home of none means the provider's default home.
class DevProfilesProviding {
public:
    virtual ~DevProfilesProviding() = default;

    /// The catalogue, built anew on each call.
    virtual std::vector<DevProfile> profiles() const = 0;

    /// Returns at once with the first event already buffered; a task of the provider sends the
    /// rest. A refresh that completes ends with one `finished` and the end of the stream.
    /// Dropping or cancelling the stream stops that task at its next check, so a superseded
    /// refresh does not go on walking folders.
    virtual DevProfileRefreshStream
    refreshEvents(const std::optional<std::string>& homeDirectory) const = 0;

    /// One refresh through `refreshEvents`, blocking until its `finished` list. When the stream
    /// ends without one (`stopToken` stopped), the detections seen so far, one per catalogue
    /// profile in catalogue order.
    std::vector<DevProfileDetection> detectProfiles(const std::optional<std::string>& homeDirectory,
                                                    std::stop_token stopToken = {}) const;
};

} // namespace kelvane
