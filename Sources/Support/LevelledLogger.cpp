/*
 * Filters log messages by a minimum level and, for console loggers, turns each one that passes
 * into a line of text. The level is settled once, from environment text or by the caller, and kept
 * with the sink in the logger. Every level method goes through `log`, which asks `isEnabled`
 * before it calls the sink, so a rejected message is never formatted. An absent level means
 * silence throughout.
 */
#include "Support/LevelledLogger.h"

#include "Support/Unicode.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace kelvane {
namespace {

// Trimmed of white space and line breaks at both ends and lower-cased.
std::string levelWord(std::string_view text) {
    return unicode::lowercased(unicode::trimmedWhitespaceAndNewlines(text));
}

// Level warn, message "disk low" and metadata {free: 3, path: /a} give "warn disk low free=3
// path=/a". Line breaks inside a message or value are kept as they are.
std::string consoleLineText(LogLevel level, std::string_view message, const LogMetadata& metadata) {
    std::string text(logLevelName(level));
    text += ' ';
    text += message;
    for (const auto& [key, value] : metadata) {
        text += ' ';
        text += key;
        text += '=';
        text += value;
    }
    return text;
}

} // namespace

std::string_view logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::debug:
        return "debug";
    case LogLevel::info:
        return "info";
    case LogLevel::warn:
        return "warn";
    case LogLevel::error:
        return "error";
    }
    // Reached only by a value outside the four enumerators, such as one made by a cast.
    return "error";
}

std::optional<LogLevel> parseLogLevel(std::string_view text) {
    const std::string word = levelWord(text);
    if (word == "debug") {
        return LogLevel::debug;
    }
    if (word == "info") {
        return LogLevel::info;
    }
    if (word == "warn" || word == "warning") {
        return LogLevel::warn;
    }
    if (word == "error") {
        return LogLevel::error;
    }
    return std::nullopt;
}

std::optional<LogLevel> diagnosticLogLevelFromEnvironment(const EnvironmentLookup& environment) {
    const std::optional<std::string> value = environment(generalLogLevelVariable);
    if (!value) {
        return LogLevel::info;
    }
    const std::string word = levelWord(*value);
    if (word == "trace" || word == "verbose") {
        return LogLevel::debug;
    }
    // Must come before the fallback below: `parseLogLevel` has no level for "off", so `value_or`
    // would turn the request for silence into info.
    if (word == "off" || word == "none" || word == "disabled") {
        return std::nullopt;
    }
    return parseLogLevel(word).value_or(LogLevel::info);
}

// When a level is present the sink must hold a callable, since an empty std::function throws
// std::bad_function_call on the first enabled message.
LevelledLogger::LevelledLogger(std::optional<LogLevel> minimumLevel, Sink sink)
    : minimumLevel_(minimumLevel), sink_(std::move(sink)) {}

LevelledLogger LevelledLogger::disabled() {
    return LevelledLogger(std::nullopt, [](LogLevel, std::string_view, const LogMetadata&,
                                           const std::source_location&) {});
}

LevelledLogger LevelledLogger::fromEnvironment(std::string category, std::string_view variable,
                                               const EnvironmentLookup& environment,
                                               LogSink lineSink) {
    std::optional<std::string> value = environment(variable);
    if (!value) {
        value = environment(generalLogLevelVariable);
    }
    // "trace" and "off" are unknown words here, so both disable the logger, even when LOG_LEVEL
    // holds "debug".
    const std::optional<LogLevel> level = value ? parseLogLevel(*value) : std::nullopt;
    if (!level) {
        return disabled();
    }
    return LevelledLogger(level, consoleSink(std::move(category), std::move(lineSink)));
}

LevelledLogger::Sink LevelledLogger::consoleSink(std::string category, LogSink lineSink) {
    // The closure owns the category and line sink, so it can outlive this call.
    return [category = std::move(category), lineSink = std::move(lineSink)](
               LogLevel level, std::string_view message, const LogMetadata& metadata,
               const std::source_location&) {
        logLine(category, consoleLineText(level, message, metadata), lineSink);
    };
}

bool LevelledLogger::isEnabled(LogLevel level) const {
    // Relies on the enumerators' ascending values: with a minimum of warn (2), error (3) passes
    // and info (1) does not.
    return minimumLevel_ && level >= *minimumLevel_;
}

void LevelledLogger::log(LogLevel level, std::string_view message, const LogMetadata& metadata,
                         const std::source_location& location) const {
    if (isEnabled(level)) {
        sink_(level, message, metadata, location);
    }
}

void LevelledLogger::debug(std::string_view message, const LogMetadata& metadata,
                           const std::source_location& location) const {
    // The location is handed on explicitly; left to its default, it would name this line instead
    // of the caller's.
    log(LogLevel::debug, message, metadata, location);
}

void LevelledLogger::info(std::string_view message, const LogMetadata& metadata,
                          const std::source_location& location) const {
    log(LogLevel::info, message, metadata, location);
}

void LevelledLogger::warn(std::string_view message, const LogMetadata& metadata,
                          const std::source_location& location) const {
    log(LogLevel::warn, message, metadata, location);
}

void LevelledLogger::error(std::string_view message, const LogMetadata& metadata,
                           const std::source_location& location) const {
    log(LogLevel::error, message, metadata, location);
}

} // namespace kelvane
