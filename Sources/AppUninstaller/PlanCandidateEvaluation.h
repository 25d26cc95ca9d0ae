#pragma once

#include "AppUninstaller/AppInventoryContext.h"
#include "AppUninstaller/AppUninstallPlan.h"
#include "AppUninstaller/AppUninstallerLog.h"
#include "AppUninstaller/CandidateEvaluation.h"
#include "Support/Concurrency/TaskPool.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// What the evaluation lines of one plan report.
struct PlanEvaluationSummary {
    double elapsedMs = 0;
    int rawCandidateCount = 0;
    int finalCandidateCount = 0;
    /// Negative estimates count as 0.
    std::int64_t totalBytes = 0;
    /// At most five, slowest first.
    std::vector<PlanCandidateEvaluationResult> slowCandidates;
};

struct PlanEvaluationOutcome {
    AppUninstallPlan plan;
    /// Only when the evaluation was given a label.
    std::optional<PlanEvaluationSummary> summary;
};

/// Where the seeds of one plan are evaluated.
enum class SeedEvaluation {
    /// Each on a task of its own, all at once.
    concurrently,
    /// One after another on the calling thread: for a caller that is itself a task of the pool,
    /// which would otherwise hold a worker while waiting for tasks that need one.
    onCallingThread,
};

/// Turns the seeds of one application into its plan: every seed evaluated at once on the shared
/// pool (or on the calling thread), missing paths and containers superseded by their sandbox
/// sub-paths dropped, the rest ordered by risk, size (largest first) and path ignoring case. With a
/// label it logs the
/// "[Preview]" evaluation lines. The pool must outlive every call; calls may overlap.
class PlanCandidateEvaluation {
public:
    PlanCandidateEvaluation(TaskPool& pool, CandidateEvaluator evaluator, AppUninstallerLog log);

    PlanEvaluationOutcome evaluatePlanCandidates(
        const InstalledAppDescriptor& app, const std::vector<CandidateSeed>& seeds,
        std::int64_t knownBundleSize, InventoryPathSizeCache* pathSizeCache,
        const AppInventoryContext* context, const std::optional<std::string>& label,
        SeedEvaluation evaluation = SeedEvaluation::concurrently) const;

    const AppUninstallerLog& log() const { return log_; }

private:
    TaskPool& pool_;
    CandidateEvaluator evaluator_;
    AppUninstallerLog log_;
};

/// The candidates left once whole containers give way to their sandbox sub-path candidates
/// ("<container>/Data/Library/…", "<container>/Data/Documents…"), in the given order.
std::vector<UninstallCandidate> withoutSupersededContainers(std::vector<UninstallCandidate> raw);

/// Stable: risk (safe first), then estimated bytes descending, then path ignoring case.
void sortPlanCandidates(std::vector<UninstallCandidate>& candidates);

/// The evaluations of 250 ms or more, slowest first (larger first on equal time), at most five.
std::vector<PlanCandidateEvaluationResult>
slowestEvaluations(const std::vector<PlanCandidateEvaluationResult>& results);

/// The candidate-evaluation line, then one line per slow evaluation.
void logPlanEvaluation(const PlanEvaluationSummary& summary, const std::string& label,
                       const AppUninstallerLog& log);

/// A path of at most 160 characters as it is; a longer one as "…" and its last 159.
std::string shownLogPath(const std::string& path);

} // namespace kelvane
