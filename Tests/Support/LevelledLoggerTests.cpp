/*
 * Checks how a minimum level is found in environment text and how a LevelledLogger then filters
 * and formats its messages. Environments are built from maps through fakeEnvironment, so the real
 * process environment plays no part. Output is collected either as finished lines from a LogSink
 * or as the separate level, message, metadata and source location given to a handler. An empty
 * optional as the minimum means that nothing is logged.
 */
#include "Support/LevelledLogger.h"
#include "TestSupport/FakeEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::fakeEnvironment;

// The sink refers back to this object, so a Captured must stay in place and outlive every logger
// that uses its sink. Lines are copied because a string_view need not stay valid after the call.
struct Captured {
    std::vector<std::string> lines;
    LogSink sink() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

constexpr std::string_view ownVariable = "KELVANE_DUPLICATE_INDEX_LOG_LEVEL";

TEST(LevelledLoggerTests, ParsesLevelWordsTrimmedAndCaseInsensitively) {
    const struct {
        const char* text;
        std::optional<LogLevel> expected;
    } cases[] = {
        {"debug", LogLevel::debug},
        {"INFO", LogLevel::info},
        {"warn", LogLevel::warn},
        {" Warning\n", LogLevel::warn},
        {"\t error \r\n", LogLevel::error},
        {"\u00A0debug\u2028", LogLevel::debug},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"verbose", std::nullopt},
        {"trace", std::nullopt},
        {"off", std::nullopt},
        {"de bug", std::nullopt},
        {"warnings", std::nullopt},
        {"\xFF", std::nullopt},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(parseLogLevel(testCase.text), testCase.expected) << testCase.text;
    }
}

TEST(LevelledLoggerTests, OwnVariableWinsOverLogLevelEvenWhenUnknown) {
    const struct {
        // std::less<> allows lookups by string_view without building a string first.
        std::map<std::string, std::string, std::less<>> variables;
        std::optional<LogLevel> expected;
    } cases[] = {
        {{{std::string(ownVariable), " Warning\n"}}, LogLevel::warn},
        {{{"LOG_LEVEL", "INFO"}}, LogLevel::info},
        {{{std::string(ownVariable), "error"}, {"LOG_LEVEL", "debug"}}, LogLevel::error},
        {{{std::string(ownVariable), "verbose"}, {"LOG_LEVEL", "debug"}}, std::nullopt},
        {{{std::string(ownVariable), ""}, {"LOG_LEVEL", "debug"}}, std::nullopt},
        {{{"LOG_LEVEL", "nonsense"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& testCase : cases) {
        const LevelledLogger logger =
            LevelledLogger::fromEnvironment("C", ownVariable, fakeEnvironment(testCase.variables));
        EXPECT_EQ(logger.minimumLevel(), testCase.expected);
    }
}

TEST(LevelledLoggerTests, PassesOnlyLevelsAtOrAboveTheMinimum) {
    const std::vector<LogLevel> all{LogLevel::debug, LogLevel::info, LogLevel::warn,
                                    LogLevel::error};
    const struct {
        std::optional<LogLevel> minimum;
        std::vector<LogLevel> passed;
    } cases[] = {
        {LogLevel::debug, all},
        {LogLevel::warn, {LogLevel::warn, LogLevel::error}},
        {LogLevel::error, {LogLevel::error}},
        {std::nullopt, {}},
    };
    for (const auto& testCase : cases) {
        // Declared before the logger, whose handler refers to it, so the list outlives the
        // handler.
        std::vector<LogLevel> passed;
        const LevelledLogger logger(
            testCase.minimum, [&passed](LogLevel level, std::string_view, const LogMetadata&,
                                        const std::source_location&) { passed.push_back(level); });
        logger.debug("d");
        logger.info("i");
        logger.warn("w");
        logger.error("e");
        EXPECT_EQ(passed, testCase.passed);
    }
}

TEST(LevelledLoggerTests, ConsoleLinesHaveTheirExactBytes) {
    Captured captured;
    const LevelledLogger logger = LevelledLogger::fromEnvironment(
        "DuplicateReview.Engine", ownVariable, fakeEnvironment({{"LOG_LEVEL", "WARNING"}}),
        captured.sink());
    // Metadata is written in key order, so duplicateIndex comes before root although it is given
    // second. The level appears as "warn" although the variable said "WARNING".
    logger.warn("scan started", {{"root", "/Users/a/Pictures"}, {"duplicateIndex", "enabled"}});
    logger.error("path skipped");
    // Values are written without quotes or escapes: "a b=c" appears as it is, and an empty value
    // leaves "records=" followed by the separating space.
    logger.warn("odd values", {{"sessionID", "a b=c"}, {"records", ""}, {"groups", "2"}});
    // info is below the minimum of warn, so no line for it may appear.
    logger.info("dropped");
    EXPECT_EQ(captured.lines,
              (std::vector<std::string>{
                  "[DuplicateReview.Engine] warn scan started duplicateIndex=enabled "
                  "root=/Users/a/Pictures\n",
                  "[DuplicateReview.Engine] error path skipped\n",
                  "[DuplicateReview.Engine] warn odd values groups=2 records= sessionID=a b=c\n",
              }));
}

TEST(LevelledLoggerTests, SinkReceivesTheCallersSourceLocation) {
    std::source_location seen;
    const LevelledLogger logger(LogLevel::debug,
                                [&seen](LogLevel, std::string_view, const LogMetadata&,
                                        const std::source_location& location) { seen = location; });
    // The call to debug has to stay on the very next line, because the check expects exactly one
    // line of difference. The location must be that of the caller, not one inside the logger.
    const std::source_location here = std::source_location::current();
    logger.debug("here");
    EXPECT_EQ(seen.line(), here.line() + 1);
    EXPECT_STREQ(seen.file_name(), here.file_name());
}

TEST(LevelledLoggerTests, DiagnosticLevelDefaultsToInfoAndKnowsItsAliases) {
    const struct {
        std::optional<std::string> value;
        std::optional<LogLevel> expected;
    } cases[] = {
        {std::nullopt, LogLevel::info}, {"", LogLevel::info},         {"bogus", LogLevel::info},
        {" TRACE ", LogLevel::debug},   {"verbose", LogLevel::debug}, {"debug", LogLevel::debug},
        {"Warning", LogLevel::warn},    {"error\n", LogLevel::error}, {"off", std::nullopt},
        {"NONE", std::nullopt},         {"disabled", std::nullopt},
    };
    for (const auto& testCase : cases) {
        std::map<std::string, std::string, std::less<>> variables;
        // The variable is added only when the case has a value, which keeps "not set" apart from
        // "set to an empty text".
        if (testCase.value) {
            variables.emplace("LOG_LEVEL", *testCase.value);
        }
        EXPECT_EQ(diagnosticLogLevelFromEnvironment(fakeEnvironment(variables)), testCase.expected)
            << testCase.value.value_or("(unset)");
    }
}

} // namespace
} // namespace kelvane
