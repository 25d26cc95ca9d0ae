#pragma once

#include "Analytics/AnalyticsClient.h"
#include "Analytics/AnalyticsConfig.h"
#include "Analytics/AnalyticsEvent.h"
#include "Analytics/AnalyticsFallbackStore.h"
#include "Analytics/AnalyticsRecords.h"
#include "DomainModels/AppleDistributionChannel.h"
#include "Support/Date.h"
#include "Support/Unicode.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

class Settings;

/// The application's one analytics recorder. Every event gets the common properties, is
/// sanitised (no free text, paths or exact figures), kept in the local log and, when delivery is
/// configured, handed to the backend. Main thread only; nothing here throws.
class AnalyticsService {
public:
    using Properties = std::map<AnalyticsPropertyKey, AnalyticsPropertyValue>;

    struct Dependencies {
        /// Holds the switch and the local log.
        std::shared_ptr<Settings> defaults;
        AnalyticsConfigSources sources;
        /// The process's client; none delivers nothing.
        std::shared_ptr<SharedAnalyticsClient> client;
        std::function<Date()> now = Date::now;
        /// Read anew for every event.
        std::function<std::string()> localeIdentifier = unicode::systemLocaleIdentifier;
        /// What the diagnostics list of the other stores' failed background writes; none lists
        /// none.
        std::shared_ptr<const BackgroundSaveFailures> backgroundSaveFailures = nullptr;
    };

    static constexpr std::int64_t numberLimit = 1'000'000;
    static constexpr std::size_t tokenLengthLimit = 64;

    explicit AnalyticsService(Dependencies dependencies);

    /// Synchronous; does nothing at all while analytics is switched off.
    void track(AnalyticsEvent event, const Properties& properties = {});
    AnalyticsDiagnosticsSnapshot diagnosticsSnapshot() const;
    /// The snapshot as pretty-printed JSON with sorted keys and ISO 8601 dates; a fixed
    /// `{"error": "analytics_export_failed"}` text when it cannot be encoded.
    std::string exportDiagnosticsJSON() const;
    void clearStoredEvents();
    /// Re-reads the configuration after the switch changed; delivery starts or stops when the
    /// switch, the key or the host differ from before.
    void reloadConfiguration();

    const AnalyticsConfig& config() const { return config_; }
    bool hasBackend() const { return backend_ != nullptr; }
    std::optional<AnalyticsEvent> lastTrackedEvent() const { return lastTrackedEvent_; }
    std::optional<Date> lastTrackedAt() const { return lastTrackedAt_; }
    std::int64_t fallbackEventCount() const { return fallbackEventCount_; }
    const AnalyticsFallbackStore& fallbackStore() const { return fallbackStore_; }
    AppleDistributionChannel distributionChannel() const { return distributionChannel_; }
    /// Reported with every event; `development` until the application sets the build's.
    void setDistributionChannel(AppleDistributionChannel channel) {
        distributionChannel_ = channel;
    }

    /// Values by key raw value: texts as tokens (dropped without one), numbers clamped to
    /// ±1,000,000 (doubles that are not finite dropped), flags kept.
    static AnalyticsProperties sanitizedProperties(const Properties& properties);
    /// Lower-case snake case of at most 64 characters; none for a blank text, one that looks
    /// like a path, address or URL, or one without a letter or digit.
    static std::optional<std::string> sanitizedToken(std::string_view text);
    static std::string durationBucket(double seconds);
    static std::string countBucket(std::int64_t count);
    static std::string bytesBucket(std::int64_t bytes);

private:
    void configureBackend();

    std::shared_ptr<Settings> defaults_;
    AnalyticsConfigSources sources_;
    std::shared_ptr<SharedAnalyticsClient> client_;
    std::function<Date()> now_;
    std::function<std::string()> localeIdentifier_;
    std::shared_ptr<const BackgroundSaveFailures> backgroundSaveFailures_;
    AnalyticsConfig config_;
    AnalyticsFallbackStore fallbackStore_;
    std::shared_ptr<AnalyticsBackend> backend_;
    std::optional<AnalyticsEvent> lastTrackedEvent_;
    std::optional<Date> lastTrackedAt_;
    std::int64_t fallbackEventCount_ = 0;
    SaveOutcome fallbackSaveFailure_;
    AppleDistributionChannel distributionChannel_ = AppleDistributionChannel::development;
};

} // namespace kelvane
