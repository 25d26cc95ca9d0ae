/*
 * Turns candidate seeds into an uninstall plan. evaluatePlanCandidates runs the evaluator over the
 * seeds, on the pool or on the calling thread, keeps the results that carry a candidate, drops
 * containers covered by more specific entries and sorts the rest. With a label it also adds up the
 * sizes, picks the slowest evaluations and logs them. The filter, sort and log steps are free
 * functions that keep no state between calls.
 */
#include "AppUninstaller/PlanCandidateEvaluation.h"

#include "AppUninstaller/CompletionOrderGroup.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace kelvane {

namespace {

constexpr double slowEvaluationMilliseconds = 250.0;
constexpr std::size_t slowEvaluationLineCount = 5;
// Counted in grapheme clusters, not bytes, so an accented letter counts once however many bytes it
// takes.
constexpr std::size_t shownPathCharacters = 160;

// A purely textual test, so both paths must already be standardised. For the container /c, the
// paths /c/Data/Library/Caches, /c/Data/Documents and /c/Data/Documents/x supersede it;
// /c/Data/tmp and /c itself do not.
bool supersedes(const std::string& subPath, const std::string& container) {
    const std::string data = container + "/Data/";
    return subPath != container &&
           (subPath.starts_with(data + "Library/") || subPath == data + "Documents" ||
            subPath.starts_with(data + "Documents/"));
}

std::int64_t totalOf(const std::vector<UninstallCandidate>& candidates) {
    std::int64_t total = 0;
    for (const UninstallCandidate& candidate : candidates) {
        const std::int64_t bytes = std::max<std::int64_t>(candidate.estimatedBytes, 0);
        // Compares with the room left instead of adding first, because signed overflow is
        // undefined. The total sticks at the largest value, and since negatives were raised to 0,
        // the subtraction cannot overflow either.
        total = bytes > std::numeric_limits<std::int64_t>::max() - total
                    ? std::numeric_limits<std::int64_t>::max()
                    : total + bytes;
    }
    return total;
}

// UTF-8 continuation bytes have the form 10xxxxxx: 0xA9 & 0xC0 is 0x80, so it is one, while 0xC3 &
// 0xC0 is 0xC0 and begins a character.
bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

PlanCandidateEvaluation::PlanCandidateEvaluation(TaskPool& pool, CandidateEvaluator evaluator,
                                                 AppUninstallerLog log)
    : pool_(pool), evaluator_(std::move(evaluator)), log_(std::move(log)) {}

PlanEvaluationOutcome PlanCandidateEvaluation::evaluatePlanCandidates(
    const InstalledAppDescriptor& app, const std::vector<CandidateSeed>& seeds,
    std::int64_t knownBundleSize, InventoryPathSizeCache* pathSizeCache,
    const AppInventoryContext* context, const std::optional<std::string>& label,
    SeedEvaluation evaluation) const {
    const double start = log_.now();
    std::vector<PlanCandidateEvaluationResult> results;
    results.reserve(seeds.size());
    // The children only read these; the parent waits for every child before they go away.
    const auto evaluate = [&, evaluator = evaluator_](std::size_t index) {
        return evaluator.evaluate(seeds[index], knownBundleSize, pathSizeCache, app, context);
    };
    if (evaluation == SeedEvaluation::onCallingThread) {
        for (std::size_t index = 0; index < seeds.size(); ++index)
            results.push_back(evaluate(index));
    } else {
        // Unlike the loop above, this branch does not promise seed order. The sort below settles
        // the plan's order; only candidates equal in risk, size and path keep the order in which
        // they arrived here.
        runInCompletionOrder<PlanCandidateEvaluationResult>(
            pool_, seeds.size(), seeds.size(), std::stop_token(), evaluate,
            [&](PlanCandidateEvaluationResult result) { results.push_back(std::move(result)); });
    }
    // Taken before filtering and sorting, so the reported time covers the evaluations alone.
    const double elapsedMs = log_.millisecondsSince(start);

    std::vector<UninstallCandidate> raw;
    for (const PlanCandidateEvaluationResult& result : results) {
        if (result.candidate)
            raw.push_back(*result.candidate);
    }
    // Counted before raw is moved away. Seeds without a candidate are already left out, so the gap
    // between this and the final count is the number of superseded containers.
    const int rawCount = static_cast<int>(raw.size());
    std::vector<UninstallCandidate> candidates = withoutSupersededContainers(std::move(raw));
    sortPlanCandidates(candidates);

    PlanEvaluationOutcome outcome;
    outcome.plan = AppUninstallPlan{app, std::move(candidates), Date::now()};
    if (!label)
        return outcome;
    // Reads the candidates from the plan, as the local vector has been moved into it. The slow
    // list is drawn from all results, because a seed that gave no candidate cost time as well.
    outcome.summary =
        PlanEvaluationSummary{elapsedMs, rawCount, static_cast<int>(outcome.plan.candidates.size()),
                              totalOf(outcome.plan.candidates), slowestEvaluations(results)};
    logPlanEvaluation(*outcome.summary, *label, log_);
    return outcome;
}

std::vector<UninstallCandidate> withoutSupersededContainers(std::vector<UninstallCandidate> raw) {
    // Runs parallel to raw by index. Comparing against these strings lets the loop below move
    // candidates out of raw without spoiling the checks of later ones.
    std::vector<std::string> standardized;
    standardized.reserve(raw.size());
    for (const UninstallCandidate& candidate : raw)
        standardized.push_back(standardizedFilePath(candidate.path));
    std::vector<UninstallCandidate> kept;
    for (std::size_t index = 0; index < raw.size(); ++index) {
        // Only whole containers can give way. The search covers the container's own path too,
        // which supersedes rejects, so a container never drops itself.
        const bool superseded =
            raw[index].category == UninstallCandidateCategory::containers &&
            std::any_of(standardized.begin(), standardized.end(), [&](const std::string& other) {
                return supersedes(other, standardized[index]);
            });
        if (!superseded)
            kept.push_back(std::move(raw[index]));
    }
    return kept;
}

void sortPlanCandidates(std::vector<UninstallCandidate>& candidates) {
    // Read once so that the whole sort compares under one locale; a change midway could break the
    // consistent ordering that std::stable_sort requires.
    const std::string locale = unicode::systemLocaleIdentifier();
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const UninstallCandidate& a, const UninstallCandidate& b) {
                         // Risk outweighs size: a 5 MB item of lower risk comes before a 2 GB item
                         // of higher risk.
                         if (a.risk != b.risk)
                             return a.risk < b.risk;
                         if (a.estimatedBytes != b.estimatedBytes)
                             return a.estimatedBytes > b.estimatedBytes;
                         return unicode::localizedCaseInsensitiveCompare(a.path, b.path, locale) <
                                0;
                     });
}

std::vector<PlanCandidateEvaluationResult>
slowestEvaluations(const std::vector<PlanCandidateEvaluationResult>& results) {
    std::vector<PlanCandidateEvaluationResult> slow;
    std::copy_if(results.begin(), results.end(), std::back_inserter(slow),
                 [](const auto& result) { return result.elapsedMs >= slowEvaluationMilliseconds; });
    std::stable_sort(slow.begin(), slow.end(), [](const auto& a, const auto& b) {
        if (a.elapsedMs != b.elapsedMs)
            return a.elapsedMs > b.elapsedMs;
        return a.bytes > b.bytes;
    });
    // Cut only after sorting, so the slowest remain. resize needs a default-constructible element
    // type even when it shrinks the vector.
    if (slow.size() > slowEvaluationLineCount)
        slow.resize(slowEvaluationLineCount);
    return slow;
}

void logPlanEvaluation(const PlanEvaluationSummary& summary, const std::string& label,
                       const AppUninstallerLog& log) {
    log.line(fmt::format("[Preview] candidate evaluation — {}: rawCandidates={}, "
                         "finalCandidates={}, totalBytes={}, elapsed={}ms",
                         label, summary.rawCandidateCount, summary.finalCandidateCount,
                         summary.totalBytes, AppUninstallerLog::milliseconds(summary.elapsedMs)));
    for (const PlanCandidateEvaluationResult& slow : summary.slowCandidates)
        log.line(fmt::format("[Preview] slow candidate — {}: category={}, bytes={}, access={}, "
                             "source={}, elapsed={}ms, path={}, reason={}",
                             label, rawValue(slow.category), slow.bytes,
                             rawValue(slow.accessStatus), slow.sizeSourceDescription,
                             AppUninstallerLog::milliseconds(slow.elapsedMs),
                             shownLogPath(slow.path), slow.matchReason));
}

std::string shownLogPath(const std::string& path) {
    if (unicode::graphemeCount(path) <= shownPathCharacters)
        return path;
    // The shortest tail of at most 159 characters starts at the first code point boundary whose
    // tail is short enough; tails only shrink as the start moves on.
    std::vector<std::size_t> boundaries;
    // Only code point starts may begin the tail, so a cut never lands inside a UTF-8 sequence.
    for (std::size_t offset = 0; offset < path.size(); ++offset) {
        if (!isContinuationByte(path[offset]))
            boundaries.push_back(offset);
    }
    const std::string_view text = path;
    // A binary search, which saves counting graphemes for each boundary. With 200 one-byte
    // characters, offsets 0 to 40 leave tails of 200 to 160, all too long; offset 41 leaves 159,
    // and the ellipsis brings the result to 160.
    const auto start =
        std::partition_point(boundaries.begin(), boundaries.end(), [&](std::size_t offset) {
            return unicode::graphemeCount(text.substr(offset)) > shownPathCharacters - 1;
        });
    return "…" + std::string(start == boundaries.end() ? "" : text.substr(*start));
}

} // namespace kelvane
