/*
 * Runs a planned series of steps against the prepared snapshot store, lets the trial interrupt it,
 * and checks what a newly opened store reads back. Steps and session ids derive from the trial's
 * seed, so the plan that perform carries out is also the one that violations replays to work out
 * the expected states. Records rank by whole seconds and an in-flight step may or may not have
 * taken effect, so the check accepts a set of outcomes rather than one exact state. The replay
 * itself ignores retention; separate predicates decide when a record may have been dropped.
 */
#include "CrashTrial.h"
#include "ReportsEngine/FileBackedPreparedSnapshotStore.h"
#include "ReportsEngine/FootprintPaths.h"
#include "ReportsEngine/ReportsStoreFiles.h"
#include "Support/JsonWriter.h"
#include "Support/StoreFiles.h"
#include "TestSupport/TemporaryFolder.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace kelvane::crash {
namespace {

constexpr int stepsPerTrial = 24;
// More sessions than retentionLimit, so that retention has records to drop: each session competes
// with four others for three places.
constexpr int sessionCount = 5;
constexpr std::int64_t retentionLimit = 3;

using Entries = std::vector<SnapshotFootprintEntry>;
using Case = PreparedSnapshotStatus::Case;

// session is an index into the scenario's sessions_. The two save kinds use entries and markFailed
// uses message; a field that the kind does not use stays empty.
struct Step {
    enum class Kind { markPreparing, saveEntries, saveEntriesFile, markFailed };
    Kind kind = Kind::markPreparing;
    int session = 0;
    Entries entries;
    std::string message;
};

std::vector<Step> plannedSteps(std::uint64_t seed) {
    TrialRandom random(seed);
    std::vector<Step> steps;
    while (static_cast<int>(steps.size()) < stepsPerTrial) {
        const int session = random.below(sessionCount);
        steps.push_back({Step::Kind::markPreparing, session, {}, {}});
        // Now and then a preparation is left running, as when the builder's process ends.
        if (random.chance(10))
            continue;
        Step finish{Step::Kind::markFailed, session, {}, {}};
        // 0 to 29 ends in a failure, 30 to 74 in saveEntries and 75 to 99 in saveEntriesFile.
        const int choice = random.below(100);
        if (choice < 30) {
            // steps already holds the markPreparing, so its size is the index this step will get:
            // if the first preparation fails, its message is "preparation 1 failed". Different
            // texts let readsAs tell one failure of a session from another.
            finish.message = "preparation " + std::to_string(steps.size()) + " failed";
        } else {
            finish.kind = choice < 75 ? Step::Kind::saveEntries : Step::Kind::saveEntriesFile;
            const int rows = random.chance(15) ? random.between(1500, 3000) : random.between(1, 30);
            for (int row = 0; row < rows; ++row)
                finish.entries.push_back({"/data/root/folder" + std::to_string(row),
                                          random.between(1, 1 << 30),
                                          SnapshotFootprintEntryKind::directory});
            // The expected digest is taken from these planned entries and compared with that of
            // the loaded ones, so they must already be in normal form.
            finish.entries = footprint::normalizedEntries(std::move(finish.entries));
        }
        steps.push_back(std::move(finish));
    }
    // One pass can add two steps, so 23 steps may grow to 25. The cut then leaves the last
    // preparation without its finish, like those left running above.
    steps.resize(stepsPerTrial);
    return steps;
}

/// Three sessions made ready, filling the folder, then one of them prepared again while a
/// fourth one's preparation ends, then another through a copied file: kills land during
/// re-preparations with the folder full.
std::vector<Step> plannedRePreparations(std::uint64_t seed) {
    TrialRandom random(seed);
    // Draws from the shared generator. The braced list below is evaluated from left to right, so a
    // seed gives each step the same rows every time.
    const auto finished = [&](Step::Kind kind, int session) {
        Step step{kind, session, {}, {}};
        const int rows = random.between(1, 30);
        for (int row = 0; row < rows; ++row)
            step.entries.push_back({"/data/root/folder" + std::to_string(row),
                                    random.between(1, 1 << 30),
                                    SnapshotFootprintEntryKind::directory});
        step.entries = footprint::normalizedEntries(std::move(step.entries));
        return step;
    };
    const auto preparing = [](int session) {
        return Step{Step::Kind::markPreparing, session, {}, {}};
    };
    // Steps 0 to 5 make sessions 1, 2 and 0 ready and fill the three places. Step 6 prepares the
    // ready session 0 again, step 8 adds session 3 as a fourth record, so that retention has one
    // to drop, and step 9 ends the preparation of 0. Steps 10 and 11 prepare session 1 again,
    // whose record may be gone by then.
    return {preparing(1),
            finished(Step::Kind::saveEntries, 1),
            preparing(2),
            finished(Step::Kind::saveEntriesFile, 2),
            preparing(0),
            finished(Step::Kind::saveEntries, 0),
            preparing(0),
            preparing(3),
            finished(Step::Kind::saveEntries, 3),
            finished(Step::Kind::saveEntries, 0),
            preparing(1),
            finished(Step::Kind::saveEntriesFile, 1)};
}

/// What a session reads back as after the restart.
struct Observed {
    Case statusCase = Case::unavailable;
    // entryCount is what the status claims and rows is how many entries were loaded. Keeping both
    // lets readsAs notice a record that disagrees with its entries.
    std::int64_t entryCount = 0;
    std::string message;
    std::size_t rows = 0;
    std::string entriesDigest;
};

/// A session's state as the writer left it with one operation.
struct Expected {
    Case statusCase = Case::unavailable;
    std::size_t rows = 0;
    std::string entriesDigest;
    std::string message;
};

std::string caseName(Case statusCase) {
    switch (statusCase) {
    case Case::unavailable:
        return "unavailable";
    case Case::preparing:
        return "preparing";
    case Case::ready:
        return "ready";
    case Case::failed:
        return "failed";
    }
    return "?";
}

std::string describe(const Observed& observed) {
    // Gives for example "ready(count 5, 5 rows)", or "failed(count 0, 0 rows, preparation 3
    // failed)" when there is a message.
    return fmt::format("{}(count {}, {} rows{}{})", caseName(observed.statusCase),
                       observed.entryCount, observed.rows, observed.message.empty() ? "" : ", ",
                       observed.message);
}

/// The span of whole seconds in which a step wrote its record's `updatedAt`.
struct SecondSpan {
    std::int64_t earliest;
    std::int64_t latest;
};

class PreparedStoreScenario final : public CrashScenario {
public:
    // scratch_ lies beside root_ and not inside it, or its files would show up as leftovers in
    // unlistedFiles.
    PreparedStoreScenario(std::uint64_t seed, const std::string& folder, std::vector<Step> steps)
        : root_(folder + "/store"), scratch_(folder + "/scratch"), steps_(std::move(steps)) {
        // The ids come from a generator of their own, seeded differently from the plan's, so they
        // do not depend on how many draws the plan took.
        TrialRandom random(seed ^ 0xA11CE);
        for (int index = 0; index < sessionCount; ++index)
            sessions_.push_back(random.uuid());
    }

    int operationCount() const override { return static_cast<int>(steps_.size()); }
    std::string storeFolder() const override { return root_; }

    void openStore() override {
        createFolderWithParents(scratch_);
        store_ = std::make_unique<FileBackedPreparedSnapshotStore>(root_, retentionLimit);
    }

    void perform(int index) override {
        const Step& step = steps_.at(static_cast<std::size_t>(index));
        const UUID& session = sessions_.at(static_cast<std::size_t>(step.session));
        switch (step.kind) {
        case Step::Kind::markPreparing:
            store_->markPreparing(session);
            break;
        case Step::Kind::saveEntries:
            store_->saveEntries(session, step.entries);
            break;
        case Step::Kind::saveEntriesFile: {
            // Written past the hook: only the store's own file operations are interrupted.
            const std::string path = scratch_ + "/" + std::to_string(index) + ".entries.json";
            testing::writeRawFile(path, encodeJson(step.entries, reportsStore::entriesEncoding));
            store_->saveEntriesFile(session, path, static_cast<std::int64_t>(step.entries.size()));
            break;
        }
        case Step::Kind::markFailed:
            store_->markFailed(session, step.message);
            break;
        }
    }

    std::vector<std::string> describeRestartedStore() override {
        FileBackedPreparedSnapshotStore store(root_, retentionLimit);
        std::vector<std::string> lines;
        // Each session gets a line, even one that reads as unavailable, so violations can treat a
        // missing line as a problem.
        for (const UUID& session : sessions_) {
            const PreparedSnapshotStatus status = store.status(session);
            const Entries entries = store.loadEntries(session);
            // observedSessions reads these seven fields by position: tag, id, case as a number,
            // claimed count, loaded rows, digest and message.
            lines.push_back(fmt::format("prepared\t{}\t{}\t{}\t{}\t{}\t{}", session.uuidString(),
                                        static_cast<int>(status.statusCase()), status.entryCount(),
                                        entries.size(), digest(encodeJson(entries)),
                                        status.message()));
        }
        return lines;
    }

    std::vector<std::string> violations(const WriterReport& report,
                                        const std::vector<std::string>& description) override {
        const std::map<int, Observed> observed = observedSessions(description);
        const std::optional<int> inFlight = report.inFlight(operationCount());
        std::vector<std::string> problems;
        for (int session = 0; session < sessionCount; ++session) {
            const auto found = observed.find(session);
            if (found == observed.end()) {
                problems.push_back("session " + std::to_string(session) + " was not described");
                continue;
            }
            if (!isAllowed(session, found->second, report, inFlight))
                problems.push_back(fmt::format("{} reads back as {}; {}", label(session),
                                               describe(found->second),
                                               expectation(session, report, inFlight)));
        }
        const auto kept = std::count_if(observed.begin(), observed.end(), [](const auto& item) {
            return item.second.statusCase != Case::unavailable;
        });
        if (kept > retentionLimit)
            problems.push_back(fmt::format("{} prepared snapshots are kept against a limit of {}",
                                           kept, retentionLimit));
        for (std::string& file : unlistedFiles(observed))
            problems.push_back(std::move(file));
        return problems;
    }

private:
    std::string label(int session) const {
        return "session " + std::to_string(session) + " (" +
               sessions_[static_cast<std::size_t>(session)].uuidString() + ")";
    }

    std::map<int, Observed> observedSessions(const std::vector<std::string>& description) const {
        std::map<int, Observed> observed;
        for (const std::string& line : description) {
            const std::vector<std::string> parts = fields(line);
            if (parts.size() != 7 || parts[0] != "prepared")
                continue;
            for (int session = 0; session < sessionCount; ++session) {
                // Observed declares message before rows, so the fields go in as 2, 3, 6, 4, 5.
                if (sessions_[static_cast<std::size_t>(session)].uuidString() == parts[1])
                    observed[session] = {static_cast<Case>(std::stoi(parts[2])),
                                         std::stoll(parts[3]), parts[6], std::stoul(parts[4]),
                                         parts[5]};
            }
        }
        return observed;
    }

    Expected afterStep(Expected state, const Step& step) const {
        switch (step.kind) {
        case Step::Kind::markPreparing:
            // A ready session keeps its entries ready until the new ones are stored.
            if (state.statusCase != Case::ready)
                state.statusCase = Case::preparing;
            break;
        case Step::Kind::saveEntries:
        case Step::Kind::saveEntriesFile:
            state = {Case::ready, step.entries.size(), digest(encodeJson(step.entries)), {}};
            break;
        case Step::Kind::markFailed:
            // The rows and digest of an earlier save stay in the state without effect, since
            // readsAs compares only case and message for a failed session.
            state.statusCase = Case::failed;
            state.message = step.message;
            break;
        }
        return state;
    }

    /// The session's state after the acknowledged steps, with the in-flight one when asked.
    Expected stateAfter(int session, int stepCount) const {
        // Replays the plan as if there were no retention. stepCount is a count and not an index:
        // to include step 7, pass 8.
        Expected state;
        for (int index = 0; index < stepCount; ++index) {
            const Step& step = steps_[static_cast<std::size_t>(index)];
            if (step.session == session)
                state = afterStep(state, step);
        }
        return state;
    }

    bool readsAs(const Observed& observed, const Expected& expected, int session,
                 int stepCount) const {
        switch (expected.statusCase) {
        case Case::unavailable:
            return observed.statusCase == Case::unavailable;
        case Case::ready:
            // The claimed count, the loaded rows and their digest must all fit, so a record paired
            // with the different entries of another save is refused.
            return observed.statusCase == Case::ready &&
                   observed.entryCount == static_cast<std::int64_t>(expected.rows) &&
                   observed.rows == expected.rows &&
                   observed.entriesDigest == expected.entriesDigest;
        case Case::failed:
            return observed.statusCase == Case::failed && observed.message == expected.message;
        case Case::preparing:
            // The writer is gone: the preparation ends as failed, or as ready with rows some
            // step stored for the session.
            return observed.statusCase == Case::failed ||
                   (observed.statusCase == Case::ready &&
                    observed.entryCount == static_cast<std::int64_t>(observed.rows) &&
                    storedRows(session, stepCount).contains(observed.entriesDigest));
        }
        return false;
    }

    std::set<std::string> storedRows(int session, int stepCount) const {
        std::set<std::string> digests;
        for (int index = 0; index < stepCount; ++index) {
            const Step& step = steps_[static_cast<std::size_t>(index)];
            if (step.session == session &&
                (step.kind == Step::Kind::saveEntries || step.kind == Step::Kind::saveEntriesFile))
                digests.insert(digest(encodeJson(step.entries)));
        }
        return digests;
    }

    bool isAllowed(int session, const Observed& observed, const WriterReport& report,
                   const std::optional<int>& inFlight) const {
        // Counts the in-flight step as possibly done. With 7 steps acknowledged and one in flight
        // known is 8, so the entries of that step are among the rows a preparation may end with.
        const int known = report.acknowledged + (inFlight ? 1 : 0);
        // The plain outcomes come first: the in-flight step changed nothing, or it took full
        // effect. The later cases loosen this only where retention or the load may have removed a
        // record.
        if (readsAs(observed, stateAfter(session, report.acknowledged), session, known))
            return true;
        if (inFlight && steps_[static_cast<std::size_t>(*inFlight)].session == session &&
            readsAs(observed, stateAfter(session, *inFlight + 1), session, known))
            return true;
        // A step ending a preparation whose ready record retention removed meanwhile marks it
        // as preparing again first.
        if (inFlight && steps_[static_cast<std::size_t>(*inFlight)].session == session &&
            mayBePruned(session, report, inFlight) &&
            readsAs(observed, {Case::preparing, 0, {}, {}}, session, known))
            return true;
        // A ready record retention removed is no longer there to stay ready: a preparation
        // started after it writes a record of its own, which the kill ends.
        if (mayBePruned(session, report, inFlight) && isPreparedAgain(session, known) &&
            readsAs(observed, {Case::preparing, 0, {}, {}}, session, known))
            return true;
        return observed.statusCase == Case::unavailable &&
               (mayBePruned(session, report, inFlight) ||
                mayBeDroppedAsInterrupted(session, report, inFlight));
    }

    std::string expectation(int session, const WriterReport& report,
                            const std::optional<int>& inFlight) const {
        const Expected acknowledged = stateAfter(session, report.acknowledged);
        std::string text = fmt::format("acknowledged: {}", caseName(acknowledged.statusCase));
        if (acknowledged.statusCase == Case::ready)
            text += fmt::format(" with {} rows", acknowledged.rows);
        if (inFlight && steps_[static_cast<std::size_t>(*inFlight)].session == session)
            text += fmt::format(", step {} in flight", *inFlight);
        return text;
    }

    SecondSpan secondsOfStep(int index, const WriterReport& report) const {
        // A step wrote its record between the second noted after the step before it and the one
        // noted after itself. With startSecond 100 and the seconds 100 and 102 noted, step 1 spans
        // 100 to 102. Step 2, if in flight, starts at 102 and has no known end. The report must
        // hold a second for each step before index.
        const std::int64_t earliest =
            index == 0 ? report.startSecond
                       : report.secondAfterOperation[static_cast<std::size_t>(index - 1)];
        if (index >= report.acknowledged)
            return {earliest, std::numeric_limits<std::int64_t>::max()};
        return {earliest, report.secondAfterOperation[static_cast<std::size_t>(index)]};
    }

    /// Whether the session's record holds one of the `retentionLimit` places after the first
    /// `stepCount` steps: a preparation takes none until it ends.
    bool holdsAPlace(int session, int stepCount) const {
        // lastStepOf passes over the preparation of a ready session, so that session keeps its
        // place meanwhile. A failed session that is prepared again has none until the new
        // preparation ends.
        const int last = lastStepOf(session, stepCount);
        return last >= 0 &&
               steps_[static_cast<std::size_t>(last)].kind != Step::Kind::markPreparing;
    }

    /// Whether a record written in `span` may rank before the pruned one, written in `pruned`:
    /// newer first, ties of whole seconds going by name.
    bool mayOutrank(int other, const SecondSpan& span, int prunedSession,
                    const SecondSpan& pruned) const {
        // The real seconds are unknown, so the spans are compared by their most favourable ends.
        // If both are 100 to 100, neither is newer and the smaller id string ranks first; if the
        // other one spans 100 to 101, it may be newer whatever its id.
        const bool maybeNewer = span.latest > pruned.earliest;
        const bool maybeTiedAndFirstByName =
            span.latest >= pruned.earliest && span.earliest <= pruned.latest &&
            sessions_[static_cast<std::size_t>(other)].uuidString() <
                sessions_[static_cast<std::size_t>(prunedSession)].uuidString();
        return maybeNewer || maybeTiedAndFirstByName;
    }

    /// Whether retention could have removed the session's acknowledged record: a later write
    /// that ends another preparation keeps its own record and the `retentionLimit - 1` others
    /// holding a place that rank first; the load keeps the `retentionLimit` that rank first, a
    /// preparation the kill interrupted ranking after every record that held a place.
    bool mayBePruned(int session, const WriterReport& report,
                     const std::optional<int>& inFlight) const {
        if (!holdsAPlace(session, report.acknowledged))
            return false;
        const SecondSpan pruned = secondsOfStep(lastStepOf(session, report.acknowledged), report);
        const int end = inFlight ? *inFlight + 1 : report.acknowledged;
        // Starts after the session's own last record, since an earlier write could not remove a
        // record that did not exist yet. The in-flight step is included, as it may have got as far
        // as pruning.
        for (int writer = lastStepOf(session, report.acknowledged) + 1; writer < end; ++writer) {
            const Step& step = steps_[static_cast<std::size_t>(writer)];
            if (step.session == session || step.kind == Step::Kind::markPreparing)
                continue;
            // The writer keeps its own record in any case and is not counted here. In
            // plannedRePreparations, step 8 writes session 3 when 0 and 2 may hold newer records
            // than 1: two outrank it, and with a limit of 3 that is enough for session 1 to go.
            int outranking = 0;
            for (int other = 0; other < sessionCount; ++other) {
                if (other != session && other != step.session && holdsAPlace(other, writer) &&
                    mayOutrank(other, secondsOfStep(lastStepOf(other, writer), report), session,
                               pruned))
                    ++outranking;
            }
            if (outranking >= retentionLimit - 1)
                return true;
        }
        // At load no place is reserved for a writer, so all retentionLimit places must go to
        // others, not one fewer.
        int outrankingAtLoad = 0;
        for (int other = 0; other < sessionCount; ++other) {
            if (other == session)
                continue;
            // holdsAPlace has to be tested first: lastStepOf gives -1 for a session without a
            // record, and secondsOfStep has no span for that index.
            const bool acknowledgedPlace =
                holdsAPlace(other, report.acknowledged) &&
                mayOutrank(other, secondsOfStep(lastStepOf(other, report.acknowledged), report),
                           session, pruned);
            const bool inFlightPlace =
                inFlight && steps_[static_cast<std::size_t>(*inFlight)].session == other &&
                steps_[static_cast<std::size_t>(*inFlight)].kind != Step::Kind::markPreparing &&
                mayOutrank(other, secondsOfStep(*inFlight, report), session, pruned);
            // A session counts once, even if both its acknowledged record and its in-flight one
            // could outrank.
            if (acknowledgedPlace || inFlightPlace)
                ++outrankingAtLoad;
        }
        return outrankingAtLoad >= retentionLimit;
    }

    /// Whether the load may drop the session as a preparation the kill interrupted: only when
    /// `retentionLimit` other sessions may have a record.
    bool mayBeDroppedAsInterrupted(int session, const WriterReport& report,
                                   const std::optional<int>& inFlight) const {
        const bool preparing = !holdsAPlace(session, report.acknowledged) &&
                               lastStepOf(session, report.acknowledged) >= 0;
        // An in-flight markPreparing counts only if it writes a record; on a ready session it
        // leaves the ready record as it is.
        const bool changing =
            inFlight && steps_[static_cast<std::size_t>(*inFlight)].session == session &&
            steps_[static_cast<std::size_t>(*inFlight)].kind == Step::Kind::markPreparing &&
            writesRecord(*inFlight);
        if (!preparing && !changing)
            return false;
        const int known = report.acknowledged + (inFlight ? 1 : 0);
        // Other sessions count with any record, preparing ones included, and regardless of their
        // seconds, so this asks for less than mayBePruned does.
        int recorded = 0;
        for (int other = 0; other < sessionCount; ++other) {
            if (other != session && lastStepOf(other, known) >= 0)
                ++recorded;
        }
        return recorded >= retentionLimit;
    }

    /// Whether one of the first `stepCount` steps marks the session as preparing after the last
    /// step that wrote its record.
    bool isPreparedAgain(int session, int stepCount) const {
        // Only a session that the replay holds as ready can give true: any other markPreparing
        // writes a record and would itself be the last step. With no record the search starts at
        // -1 + 1, the first step.
        for (int index = lastStepOf(session, stepCount) + 1; index < stepCount; ++index) {
            const Step& step = steps_[static_cast<std::size_t>(index)];
            if (step.session == session && step.kind == Step::Kind::markPreparing)
                return true;
        }
        return false;
    }

    /// The last of the first `stepCount` steps that wrote the session's record; -1 for none.
    int lastStepOf(int session, int stepCount) const {
        for (int index = stepCount - 1; index >= 0; --index) {
            if (steps_[static_cast<std::size_t>(index)].session == session && writesRecord(index))
                return index;
        }
        return -1;
    }

    /// A preparation of a ready session writes nothing.
    bool writesRecord(int index) const {
        const Step& step = steps_[static_cast<std::size_t>(index)];
        // Passing index as the count gives the state just before this step. The replay knows no
        // retention, so a session whose ready record was removed still counts as ready here;
        // isAllowed covers that case through isPreparedAgain.
        return step.kind != Step::Kind::markPreparing ||
               stateAfter(step.session, index).statusCase != Case::ready;
    }

    /// A record file of a session that reads as unavailable, or an entries file without its
    /// record, is a leftover.
    std::vector<std::string> unlistedFiles(const std::map<int, Observed>& observed) const {
        std::set<std::string> records;
        for (const auto& [session, reading] : observed) {
            if (reading.statusCase != Case::unavailable)
                records.insert(sessions_[static_cast<std::size_t>(session)].uuidString());
        }
        const std::vector<std::string> files = filesUnder(root_);
        const std::set<std::string> present(files.begin(), files.end());
        std::vector<std::string> found;
        for (const std::string& path : files) {
            // Cuts off the folder in front of the first slash. For a file directly in the store
            // folder find returns npos, npos + 1 wraps to 0 and the whole path is kept.
            const std::string name = path.substr(path.find('/') + 1);
            if (name.starts_with('.') || name.ends_with(".tmp") ||
                name.find(".corrupt-") != std::string::npos)
                continue;
            // 36 is the length of a UUID in text form. A shorter name is taken whole and then
            // matches no record.
            const std::string id = name.substr(0, 36);
            const bool isRecord =
                path == "metadata/" + id + ".prepared.json" && records.contains(id);
            // The metadata file must be on disk as well, since records only tells what the status
            // of the session said.
            const bool isRecordsEntries = path == "entries/" + id + ".prepared.entries.json" &&
                                          records.contains(id) &&
                                          present.contains("metadata/" + id + ".prepared.json");
            if (!isRecord && !isRecordsEntries)
                found.push_back("a file no readable record accounts for is left: " + path);
        }
        return found;
    }

    const std::string root_;
    const std::string scratch_;
    const std::vector<Step> steps_;
    std::vector<UUID> sessions_;
    // Empty until openStore, which must therefore run before perform; describeRestartedStore opens
    // a store of its own.
    std::unique_ptr<FileBackedPreparedSnapshotStore> store_;
};

TEST(Crash, PreparedSnapshotStoreKeepsEveryAcknowledgedStateAndEndsPreparations) {
    const std::vector<std::string> failures = runTrials(
        "prepared snapshot store",
        [](std::uint64_t seed, const std::string& folder) {
            return std::make_unique<PreparedStoreScenario>(seed, folder, plannedSteps(seed));
        },
        24);
    EXPECT_TRUE(failures.empty()) << failureSummary(failures);
}

// Every rename and every fsync of the planned re-preparations, each in a trial of its own.
TEST(Crash, PreparedSnapshotStoreKeepsTheReadyEntriesThroughAKilledRePreparation) {
    // The counts 18 and 36 belong to the twelve steps of plannedRePreparations. If those steps or
    // the store's writes for them change, the counts must follow, or some renames and fsyncs get
    // no trial.
    const std::vector<TrialPlan> plans =
        killsAfterEach({{Interruption::afterRename, 18}, {Interruption::afterFsync, 36}});
    const std::vector<std::string> failures = runPlannedTrials(
        "prepared snapshot store, re-preparations killed after each rename and fsync",
        [](std::uint64_t seed, const std::string& folder) {
            return std::make_unique<PreparedStoreScenario>(seed, folder,
                                                           plannedRePreparations(seed));
        },
        plans);
    EXPECT_TRUE(failures.empty()) << failures.size()
                                  << " planned kills broke the store; each is printed above";
}

} // namespace
} // namespace kelvane::crash
