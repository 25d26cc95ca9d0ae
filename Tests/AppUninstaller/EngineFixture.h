#pragma once

#include "AppUninstaller/AllocatedSize.h"
#include "AppUninstaller/DefaultAppUninstallerEngine.h"
#include "AppUninstaller/InMemoryAppInventoryFootprintHintStore.h"
#include "AppUninstaller/InMemoryInventoryPathSizeStore.h"
#include "BundleFixtures.h"
#include "PinnedCollationLocale.h"

#include <gtest/gtest.h>

#include <mutex>

namespace kelvane::testing {

/// Lines the engine logged, with the clock standing still so that every stamp and duration is
/// fixed ("[AppUninstaller 1234.500] …", "0.0ms").
class CapturedLog {
public:
    AppUninstallerLog log() {
        return AppUninstallerLog(
            [this](std::string_view line) {
                const std::lock_guard lock(mutex_);
                lines_.emplace_back(line.substr(0, line.size() - 1));
            },
            [] { return 787'651'234.5; });
    }
    std::vector<std::string> lines() const {
        const std::lock_guard lock(mutex_);
        return lines_;
    }
    std::vector<std::string> linesStartingWith(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : lines()) {
            if (line.starts_with("[AppUninstaller 1234.500] " + std::string(prefix)))
                found.push_back(line.substr(26));
        }
        return found;
    }
    void clear() {
        const std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

/// An engine on a fixture home: in-memory stores, the real size function, a captured log, the
/// fixture's Applications folder as the system's registry and no running application.
class EngineTest : public ::testing::Test {
protected:
    PinnedCollationLocale english{"en_US"};
    TemporaryFolder home;
    const std::string h = home.path();
    /// Stands for "/var/lib/flatpak", so that no test reads the machine's own installation.
    TemporaryFolder systemFlatpak;
    TaskPool pool;
    CapturedLog captured;
    std::shared_ptr<InMemoryInventoryPathSizeStore> pathSizes =
        std::make_shared<InMemoryInventoryPathSizeStore>();
    PathAccessEvaluator accessEvaluator = evaluateAccessStatus;

    DefaultAppUninstallerEngine engine() {
        DefaultAppUninstallerEngine::Fields fields{
            defaultPathSize, std::make_shared<InMemoryAppInventoryFootprintHintStore>(),
            pathSizes,       86'400,
            std::nullopt,    std::nullopt};
        return DefaultAppUninstallerEngine(
            std::move(fields),
            {HomeDirectory(h), captured.log(),
             [this](const std::string& path) { return accessEvaluator(path); },
             [](std::string_view) { return std::nullopt; },
             [this](const std::string&) {
                 return std::make_unique<BundleFolderApplicationRegistry>(
                     std::vector<std::string>{h + "/Applications"});
             },
             std::nullopt, systemFlatpak.path()},
            pool);
    }
};

} // namespace kelvane::testing
