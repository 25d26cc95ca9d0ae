#pragma once

#include <functional>
#include <map>

// Declared, not included: the headers moc reads use these, and Qt 6.4's moc cannot parse the
// concepts of the analytics headers.
namespace kelvane {

enum class AnalyticsEvent;
enum class AnalyticsPropertyKey;
struct AnalyticsPropertyValue;

using AnalyticsTrackedProperties = std::map<AnalyticsPropertyKey, AnalyticsPropertyValue>;

/// Records one analytics event and then refreshes what the Settings screen shows of analytics;
/// the slices that report events are given one by the view model. Empty reports nothing.
using AnalyticsTracker =
    std::function<void(AnalyticsEvent event, const AnalyticsTrackedProperties& properties)>;

} // namespace kelvane
