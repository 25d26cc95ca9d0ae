#pragma once

#include "Support/UUID.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Crash trials: a writer process saves into a store until it is killed (or the disk fills),
// then a fresh process loads the store and describes it, and the test process judges what
// survived against what the writer had acknowledged.
namespace kelvane::crash {

/// How a trial stops its writer.
enum class Interruption { randomMoment, afterFsync, afterRename, afterUnlink, fullDisk };

std::string_view interruptionName(Interruption interruption);

/// Everything a trial does follows from its seed, except where a random-moment kill lands.
struct TrialPlan {
    std::uint64_t seed = 0;
    Interruption interruption = Interruption::randomMoment;
    /// The hooked operation of the chosen kind after which the writer dies (1 = the first), or
    /// how many writes and fsyncs succeed before the disk is full.
    int operationCount = 0;
    int killDelayMicroseconds = 0;

    static TrialPlan fromSeed(std::uint64_t seed);
    std::string description() const;
};

/// A deterministic source of choices for one trial.
class TrialRandom {
public:
    explicit TrialRandom(std::uint64_t seed) : engine_(seed) {}
    /// Uniform in [0, bound).
    int below(int bound);
    /// Uniform in [low, high].
    int between(int low, int high);
    bool chance(int percent);
    UUID uuid();

private:
    std::mt19937_64 engine_;
};

/// What the writer told the test process, read once it is gone.
struct WriterReport {
    /// Operations 0 … acknowledged-1 returned and were reported.
    int acknowledged = 0;
    /// The writer got through its plan (possibly stopping at a failed save) and exited.
    bool finished = false;
    /// The save that failed on the full disk; the writer stopped there.
    std::optional<int> failedOperation;
    /// Whole seconds since 2001 when the writer started and after each acknowledged operation.
    std::int64_t startSecond = 0;
    std::vector<std::int64_t> secondAfterOperation;
    /// Broken promises seen on the writer's side: a save that threw without a refused write, one
    /// acknowledged although a write of it was refused, a writer that crashed.
    std::vector<std::string> problems;

    /// The operation that had started but was not acknowledged: it may or may not have landed.
    std::optional<int> inFlight(int operationCount) const;
};

/// One store under test. The object is built in the test process and inherited by the forked
/// writer and the forked restarted process, so the plan it derives from the seed is the same in
/// all three.
class CrashScenario {
public:
    virtual ~CrashScenario() = default;

    virtual int operationCount() const = 0;
    /// In the writer, before the hook is installed.
    virtual void openStore() = 0;
    /// In the writer: runs planned operation `index`; throws when the store reports a failure.
    virtual void perform(int index) = 0;
    /// In a fresh process: opens the store, loads it and describes what it lists.
    virtual std::vector<std::string> describeRestartedStore() = 0;
    /// In the test process: the invariants that the description (and the files left in the
    /// store's folder) break.
    virtual std::vector<std::string> violations(const WriterReport& report,
                                                const std::vector<std::string>& description) = 0;
    /// The folder every file of the store lives in.
    virtual std::string storeFolder() const = 0;
};

/// Builds the scenario of one trial: its seed and a fresh folder it may use as it likes.
using ScenarioFactory =
    std::function<std::unique_ptr<CrashScenario>(std::uint64_t seed, const std::string& folder)>;

/// Runs the trials for one store, as many as KELVANE_CRASH_TRIALS says (else `defaultTrials`),
/// with seeds from KELVANE_CRASH_SEED on (else one taken from the clock); prints each failed
/// trial with its seed, then a summary line, and answers one text per failed trial. Call it
/// before this process runs any thread. In the restarted program it describes the store and
/// ends the process instead.
std::vector<std::string> runTrials(std::string_view storeName, const ScenarioFactory& factory,
                                   int defaultTrials);

/// As runTrials, with the given plans instead of plans drawn from seeds: for the kill points a
/// store must survive on every run. A failure names its seed, which reruns the same steps only
/// under the same plan.
std::vector<std::string> runPlannedTrials(std::string_view storeName,
                                          const ScenarioFactory& factory,
                                          const std::vector<TrialPlan>& plans);

/// A plan for each operation 1 … count of each kind named: a kill right after every one.
std::vector<TrialPlan> killsAfterEach(const std::vector<std::pair<Interruption, int>>& counts);

/// A test's message for the failed trials (printed in full as they fail): how many, and how to
/// rerun one.
std::string failureSummary(const std::vector<std::string>& failures);

/// A digest of `text`, for comparing large records across processes of one build.
std::string digest(std::string_view text);

/// The paths under `folder` (relative, recursive, hidden ones included) of every file that is
/// not a folder.
std::vector<std::string> filesUnder(const std::string& folder);

/// Splits a description line at tabs.
std::vector<std::string> fields(const std::string& line);

} // namespace kelvane::crash
