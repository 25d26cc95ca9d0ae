/*
 * Reduces the properties of an event to short tokens, bounded numbers and flags, then hands the
 * same sanitised map to the local log and to the backend. The configuration resolved from the
 * settings decides both steps: it gates tracking as a whole, and it supplies the key and host with
 * which a backend is set up. Tracking also updates the counters and last-event fields that the
 * diagnostics snapshot later combines with a fresh read of the log. The bucket functions stand
 * apart from this state and turn exact figures into ranges that callers can pass as property
 * values.
 */
#include "Analytics/AnalyticsService.h"

#include "Analytics/TextTrimming.h"
#include "Support/Settings.h"
#include "Support/Unicode.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvane {
namespace {

// One of these anywhere in a text makes sanitizedToken drop the whole text, so even "w/o" and
// "12:30" give no token.
constexpr std::array<std::string_view, 7> addressMarkers{"://", "/", "?", "&", "@", "\\", ":"};

// The append macro checks neither the buffer nor the scalar, so callers must pass a valid code
// point; U8_MAX_LENGTH bytes then hold any encoding.
void appendScalar(std::string& output, UChar32 scalar) {
    char bytes[U8_MAX_LENGTH];
    int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, scalar);
    output.append(bytes, static_cast<std::size_t>(length));
}

std::string_view trimmedSeparators(std::string_view text) {
    const auto isSeparator = [](char character) {
        return character == '.' || character == '_' || character == '-';
    };
    while (!text.empty() && isSeparator(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSeparator(text.back()))
        text.remove_suffix(1);
    return text;
}

// Works on its own copy of the map, and try_emplace leaves existing keys alone, so a value the
// caller set for one of these keys wins over the default.
AnalyticsService::Properties withCommonProperties(AnalyticsService::Properties properties,
                                                  const std::string& locale,
                                                  AppleDistributionChannel channel) {
    properties.try_emplace(AnalyticsPropertyKey::buildConfiguration, "release");
    properties.try_emplace(AnalyticsPropertyKey::locale, locale);
    properties.try_emplace(AnalyticsPropertyKey::platform, "linux");
    properties.try_emplace(AnalyticsPropertyKey::distributionChannel,
                           std::string(rawValue(channel)));
    return properties;
}

} // namespace

// The configuration and the log are built from the members defaults_ and sources_, not from the
// moved-from dependencies, so those two must stay declared before them in the class. The settings
// pointer is dereferenced here and must not be null.
AnalyticsService::AnalyticsService(Dependencies dependencies)
    : defaults_(std::move(dependencies.defaults)), sources_(std::move(dependencies.sources)),
      client_(std::move(dependencies.client)), now_(std::move(dependencies.now)),
      localeIdentifier_(std::move(dependencies.localeIdentifier)),
      backgroundSaveFailures_(std::move(dependencies.backgroundSaveFailures)),
      config_(AnalyticsConfig::resolve(*defaults_, sources_)), fallbackStore_(defaults_) {
    fallbackEventCount_ = static_cast<std::int64_t>(fallbackStore_.load().size());
    if (config_.isEnabled)
        configureBackend();
}

void AnalyticsService::configureBackend() {
    // A true result from configure counts as failure, hence the name. The null test comes first so
    // that a missing client is never dereferenced.
    const bool unconfigured =
        !client_ ||
        AnalyticsClientAdapter::configure(*client_, config_.aptabaseAppKey, config_.aptabaseHost);
    if (unconfigured)
        backend_.reset();
    else
        backend_ = std::make_shared<AnalyticsClientAdapter>(client_);
}

void AnalyticsService::track(AnalyticsEvent event, const Properties& properties) {
    if (!config_.isEnabled)
        return;
    // The locale is asked for on each call, and the common properties pass through the same
    // sanitising as the caller's: a locale "en_US" is recorded as "en_u_s".
    const AnalyticsProperties sanitized = sanitizedProperties(
        withCommonProperties(properties, localeIdentifier_(), distributionChannel_));
    // The clock is read once per event; lastTrackedAt_ reuses this time, so the log and the
    // diagnostics agree on it.
    const AnalyticsRecord record{std::string(rawValue(event)), now_(), sanitized};
    if (config_.captureFallbackEvents) {
        // Each append overwrites the previous outcome, so the diagnostics speak of the latest
        // write only.
        fallbackSaveFailure_ = fallbackStore_.append(record, config_.maxStoredEvents);
        // The count is read back from the store rather than incremented, because the append is
        // given a limit on the number of stored events.
        fallbackEventCount_ = static_cast<std::int64_t>(fallbackStore_.load().size());
    }
    if (backend_)
        backend_->send(event, sanitized);
    // Set for every event that passes the switch, whether or not the log or a backend took it.
    lastTrackedEvent_ = event;
    lastTrackedAt_ = record.occurredAt;
}

AnalyticsDiagnosticsSnapshot AnalyticsService::diagnosticsSnapshot() const {
    AnalyticsDiagnosticsSnapshot snapshot;
    snapshot.events = fallbackStore_.load();
    snapshot.generatedAt = now_();
    snapshot.telemetryEnabled = config_.isEnabled;
    snapshot.remoteEnabled = config_.isEnabled && backend_ != nullptr;
    // The switch takes precedence over the backend; "fallback_only" means that analytics is on but
    // no backend is set up.
    snapshot.backendName = !config_.isEnabled ? "disabled"
                           : backend_         ? "aptabase"
                                              : "fallback_only";
    snapshot.storedEventCount = fallbackEventCount_;
    if (lastTrackedEvent_)
        snapshot.lastTrackedEvent = std::string(rawValue(*lastTrackedEvent_));
    snapshot.lastTrackedAt = lastTrackedAt_;
    if (fallbackSaveFailure_)
        snapshot.storeSaveFailure = fallbackSaveFailure_->reason;
    if (backgroundSaveFailures_)
        snapshot.backgroundSaveFailures = backgroundSaveFailures_->entries();
    return snapshot;
}

std::string AnalyticsService::exportDiagnosticsJSON() const {
    try {
        return unicode::displayText(
            encodeJson(diagnosticsSnapshot(), JsonEncoderOptions{
                                                  .keyOrder = JsonKeyOrder::sorted,
                                                  .prettyPrinted = true,
                                                  .dateForm = JsonDateForm::iso8601,
                                              }));
    } catch (const JsonEncodingError&) {
        // The fallback is itself valid JSON, so whoever parses the export gets an object in this
        // case too.
        return "{\n  \"error\": \"analytics_export_failed\"\n}";
    }
}

void AnalyticsService::clearStoredEvents() {
    fallbackSaveFailure_ = fallbackStore_.clear();
    fallbackEventCount_ = 0;
    lastTrackedEvent_.reset();
    lastTrackedAt_.reset();
}

void AnalyticsService::reloadConfiguration() {
    // The old values are kept because config_ is replaced before the comparison. The replacement
    // also stands when the early return is taken, so a new storage limit applies to the next event
    // while the existing backend stays in place.
    const AnalyticsConfig previous = config_;
    config_ = AnalyticsConfig::resolve(*defaults_, sources_);
    const bool changed = previous.isEnabled != config_.isEnabled ||
                         previous.aptabaseAppKey != config_.aptabaseAppKey ||
                         previous.aptabaseHost != config_.aptabaseHost;
    if (!changed)
        return;
    if (config_.isEnabled)
        configureBackend();
    else
        backend_.reset();
}

AnalyticsProperties AnalyticsService::sanitizedProperties(const Properties& properties) {
    AnalyticsProperties sanitized;
    for (const auto& [key, value] : properties) {
        const std::string name(rawValue(key));
        if (const auto* text = std::get_if<std::string>(&value.payload)) {
            if (auto token = sanitizedToken(*text))
                sanitized.emplace(name, std::move(*token));
        } else if (const auto* integer = std::get_if<std::int64_t>(&value.payload)) {
            // Out-of-range integers are kept at the limit instead of being dropped: 2,500,000
            // becomes 1,000,000.
            sanitized.emplace(name, std::clamp(*integer, -numberLimit, numberLimit));
        } else if (const auto* number = std::get_if<double>(&value.payload)) {
            // This must come before the clamp, which would let NaN through and turn an infinity
            // into an ordinary-looking limit.
            if (std::isfinite(*number))
                sanitized.emplace(name, std::clamp(*number, -static_cast<double>(numberLimit),
                                                   static_cast<double>(numberLimit)));
        } else {
            // Only the flag alternative of the variant is left here; a new alternative would also
            // land in this branch and be stored unsanitised.
            sanitized.emplace(name, value);
        }
    }
    return sanitized;
}

// Builds the token scalar by scalar, putting "_" before a capital that follows a letter or digit.
// "MoveToTrash" becomes "move_to_trash", and since each capital counts on its own, "PDFFile"
// becomes "p_d_f_file".
std::optional<std::string> AnalyticsService::sanitizedToken(std::string_view text) {
    const std::string_view trimmed = unicode::trimmedWhitespaceAndNewlines(text);
    if (trimmed.empty())
        return std::nullopt;
    // The markers are looked for before any rewriting, since the loop below would turn them into
    // "_" and hide that the text was a path or an address.
    for (std::string_view marker : addressMarkers) {
        if (trimmed.find(marker) != std::string_view::npos)
            return std::nullopt;
    }
    std::string output;
    bool afterSeparator = true;
    // Collapses a run of replaced characters into one "_", so "a (+) b" gives "a_b". Written "_"
    // and "-" are copied one by one and end the run: "a - b" gives "a_-_b".
    bool inReplacedRun = false;
    const auto length = static_cast<int32_t>(trimmed.size());
    for (int32_t offset = 0; offset < length;) {
        UChar32 scalar = 0;
        // The macro advances offset itself, which is why the loop has no increment. Malformed
        // UTF-8 yields a negative scalar, which the tests below send to the replacement branch.
        U8_NEXT(trimmed.data(), offset, length, scalar);
        if (scalar >= 0 && u_isupper(scalar)) {
            if (!output.empty() && !afterSeparator && !inReplacedRun)
                output += '_';
            appendScalar(output, u_tolower(scalar));
            afterSeparator = inReplacedRun = false;
        } else if (scalar >= 0 && (u_islower(scalar) || u_isdigit(scalar))) {
            appendScalar(output, scalar);
            afterSeparator = inReplacedRun = false;
        } else if (scalar == '_' || scalar == '-') {
            output += static_cast<char>(scalar);
            afterSeparator = true;
            inReplacedRun = false;
        } else {
            // Spaces, punctuation, malformed bytes and letters without case all arrive here.
            if (!inReplacedRun)
                output += '_';
            afterSeparator = inReplacedRun = true;
        }
    }
    // Trimming comes first so that leading separators do not use up the length limit. "(beta)"
    // reaches this point as "_beta_" and becomes "beta", while "(!)" is reduced to "_" and then to
    // nothing.
    std::string token = truncatedString(trimmedSeparators(output), tokenLengthLimit);
    if (token.empty())
        return std::nullopt;
    return token;
}

std::string AnalyticsService::durationBucket(double seconds) {
    // NaN needs its own test because it fails every comparison below and would end up as
    // "15m_plus". Negative durations share the lowest bucket.
    if (std::isnan(seconds) || seconds < 1)
        return "lt_1s";
    // Upper bounds are exclusive from here on: 59.9 is "15s_to_60s" and 60 is "1m_to_5m".
    if (seconds < 5)
        return "1s_to_5s";
    if (seconds < 15)
        return "5s_to_15s";
    if (seconds < 60)
        return "15s_to_60s";
    if (seconds < 300)
        return "1m_to_5m";
    if (seconds < 900)
        return "5m_to_15m";
    return "15m_plus";
}

// Unlike the duration buckets, the upper bounds are inclusive: 1,000 is "101_to_1k" and 1,001 is
// "1k_to_10k". Negative counts are reported as "zero".
std::string AnalyticsService::countBucket(std::int64_t count) {
    if (count <= 0)
        return "zero";
    if (count == 1)
        return "one";
    if (count <= 5)
        return "2_to_5";
    if (count <= 10)
        return "6_to_10";
    if (count <= 50)
        return "11_to_50";
    if (count <= 100)
        return "51_to_100";
    if (count <= 1'000)
        return "101_to_1k";
    if (count <= 10'000)
        return "1k_to_10k";
    if (count <= 100'000)
        return "10k_to_100k";
    return "100k_plus";
}

// The labels say mb and gb, but the limits are binary units with exclusive upper bounds:
// 104,857,600 bytes is the first value in "100mb_to_1gb", and 1,073,741,824 the first in
// "1gb_to_5gb".
std::string AnalyticsService::bytesBucket(std::int64_t bytes) {
    constexpr std::int64_t mebibyte = 1'048'576;
    constexpr std::int64_t gibibyte = 1'073'741'824;
    if (bytes <= 0)
        return "zero";
    if (bytes < 100 * mebibyte)
        return "lt_100mb";
    if (bytes < gibibyte)
        return "100mb_to_1gb";
    if (bytes < 5 * gibibyte)
        return "1gb_to_5gb";
    if (bytes < 20 * gibibyte)
        return "5gb_to_20gb";
    if (bytes < 100 * gibibyte)
        return "20gb_to_100gb";
    return "100gb_plus";
}

} // namespace kelvane
