/*
 * Holds `BaselineScannerEngine` to the behaviour of `PrototypeScannerEngine`. Both scan the same
 * small tree with the same configuration, and their events, turned into text lines together with
 * the final error, must be equal line for line under three presets.
 */
#include "ScannerEngine/BaselineScannerEngine.h"
#include "ScannerEngine/ScannerEngineError.h"
#include "TestSupport/ScanEventLog.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using testing::describe;
using testing::readWholeStream;

/// The event lines of a scan, then how it ended.
std::vector<std::string> scanLines(const ScannerEngine& engine, const std::string& root) {
    const auto run = readWholeStream(engine.scan(root));
    auto lines = describe(run.events);
    if (!run.error)
        return lines;
    try {
        // The stream hands the error over as a stored exception, so it has to be thrown again to
        // read its message.
        std::rethrow_exception(run.error);
    } catch (const std::exception& error) {
        lines.push_back(std::string("error: ") + error.what());
    }
    return lines;
}

TEST(BaselineScannerEngineTests, ScansExactlyAsItsEngine) {
    const testing::TemporaryFolder temporary("kelvane-baseline");
    const std::string root = temporary.path();
    // The tree holds names beyond ASCII, a name that is not valid UTF-8 and a link to nothing.
    fs::create_directories(root + "/\xe6\x97\xa5\xe6\x9c\xac/deep");
    testing::writeRawFile(root + "/\xe6\x97\xa5\xe6\x9c\xac/deep/caf\xc3\xa9.txt", "12345");
    testing::writeRawFile(root + "/\xff\xfe.bin", "xy");
    testing::writeRawFile(root + "/plain", "abc");
    fs::create_symlink(root + "/missing", root + "/dangling");
    TaskPool pool;
    const auto quiet = [](std::string_view) {};

    for (const auto prototype : {ScanPrototype::sequentialBaseline, ScanPrototype::boundedParallel,
                                 ScanPrototype::bulkGetattrlist}) {
        SCOPED_TRACE(rawValue(prototype));
        const auto configuration =
            ScannerPrototypeConfiguration::preset(prototype, {.progressCadence = 2});
        const PrototypeScannerEngine prototypeEngine(
            configuration, pool, std::make_shared<LinuxDirectoryReader>(), quiet);
        const BaselineScannerEngine baseline(configuration, pool,
                                             std::make_shared<LinuxDirectoryReader>(), quiet);
        EXPECT_EQ(baseline.engine.configuration(), configuration);
        const auto expected = scanLines(prototypeEngine, root);
        // Guards the comparison below: two scans that both stopped early would otherwise agree as
        // well.
        EXPECT_GT(expected.size(), 8u);
        EXPECT_EQ(scanLines(baseline, root), expected);
        // Nothing was ever created under this name; it is only the target of the dangling link.
        // The error must be the sole line, so not even a "started" event comes first.
        EXPECT_EQ(scanLines(baseline, root + "/missing"),
                  (std::vector<std::string>{"error: Path does not exist: " + root + "/missing"}));
    }
}

} // namespace
} // namespace kelvane
