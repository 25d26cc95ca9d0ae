// kelvane-devprofiles-bench HOME
// Finds and sizes the developer profiles below HOME with the provider the application builds
// (the process environment, so KELVANE_DEV_PROFILE_SIZE_MAX_CONCURRENT applies) and prints one
// JSON line: profiles (the catalogue count), discovered (profiles with an existing path), bytes
// (their allocated bytes), seconds (wall time of the detection) and peakRssBytes.

#include "BenchmarkProgram.h"
#include "DevProfiles/DefaultDevProfilesProvider.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <string>

using namespace kelvane;

namespace {

int run(int argc, char** argv) {
    if (argc != 2)
        throw UsageError("expected one home folder");
    const std::string home = argv[1];
    requireFolder(home);

    TaskPool pool;
    const DefaultDevProfilesProvider provider(pool);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<DevProfileDetection> detections = provider.detectProfiles(home);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    int discovered = 0;
    std::int64_t bytes = 0;
    for (const DevProfileDetection& detection : detections) {
        discovered += detection.existingPaths.empty() ? 0 : 1;
        bytes += detection.estimatedBytes;
    }
    fmt::print("{{\"profiles\":{},\"discovered\":{},\"bytes\":{},\"seconds\":{:.4f},"
               "\"peakRssBytes\":{}}}\n",
               detections.size(), discovered, bytes, elapsed.count(), peakResidentBytes());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return runBenchmarkProgram("kelvane-devprofiles-bench", "usage: kelvane-devprofiles-bench HOME",
                               argc, argv, run);
}
