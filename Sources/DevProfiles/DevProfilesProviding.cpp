#include "DevProfiles/DevProfilesProviding.h"

#include "Support/Concurrency/CancellationError.h"

#include <unordered_map>

namespace kelvane {

std::vector<DevProfileDetection>
DevProfilesProviding::detectProfiles(const std::optional<std::string>& homeDirectory,
                                     std::stop_token stopToken) const {
    const std::vector<DevProfile> catalog = profiles();
    std::unordered_map<DevProfileID, DevProfileDetection> latest;
    for (const DevProfile& profile : catalog)
        latest.emplace(profile.id, DevProfileDetection{profile, {}, 0});

    DevProfileRefreshStream events = refreshEvents(homeDirectory);
    try {
        while (auto event = events.next(stopToken)) {
            if (auto* discovered =
                    std::get_if<DevProfileRefreshEvent::ProfileDiscovered>(&event->value))
                latest[discovered->detection.profile.id] = discovered->detection;
            else if (auto* sized = std::get_if<DevProfileRefreshEvent::ProfileSized>(&event->value))
                latest[sized->detection.profile.id] = sized->detection;
            else if (auto* finished = std::get_if<DevProfileRefreshEvent::Finished>(&event->value))
                return std::move(finished->detections);
        }
    } catch (const CancellationError&) {
        // Stopped before the end: what was seen so far is the answer.
    }
    std::vector<DevProfileDetection> detections;
    detections.reserve(catalog.size());
    for (const DevProfile& profile : catalog)
        detections.push_back(latest.at(profile.id));
    return detections;
}

} // namespace kelvane
