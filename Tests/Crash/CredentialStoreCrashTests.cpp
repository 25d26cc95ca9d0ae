/*
 * Runs a seeded series of token saves and removals against the credential store in a writer that
 * gets interrupted, then judges what a newly opened store reads back. The restarted process
 * reduces the store to a single line of text, and the test process builds the line it expects by
 * replaying the same plan up to the acknowledged count. One change more is accepted if it was in
 * flight. The folder is also searched for planned tokens left outside the live file.
 */
#include "CrashTrial.h"
#include "Platform/FileCredentialStore.h"
#include "Support/StoreFiles.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace kelvane::crash {
namespace {

constexpr int tokenChangesPerTrial = 12;
// Also the relative path of the live token file: violations() exempts this name when it looks for
// leftover copies, so the two must stay equal.
constexpr std::string_view tokenName = "kelvane.mcp.token.v1";

/// The token a change saves; none removes it.
using TokenChange = std::optional<std::string>;

std::vector<TokenChange> plannedTokenChanges(std::uint64_t seed) {
    TrialRandom random(seed);
    std::vector<TokenChange> changes;
    for (int index = 0; index < tokenChangesPerTrial; ++index) {
        // The first change is a save, so there is a token before any removal. Each token carries
        // its index and two eight-digit hex numbers, so no planned token equals or contains
        // another, and a match identifies one change.
        if (index > 0 && random.chance(20))
            changes.emplace_back(std::nullopt);
        else
            changes.emplace_back(fmt::format("token-{}-{:08x}{:08x}", index,
                                             random.between(0, 1 << 30),
                                             random.between(0, 1 << 30)));
    }
    return changes;
}

class CredentialStoreScenario final : public CrashScenario {
public:
    CredentialStoreScenario(std::uint64_t seed, const std::string& folder)
        : folder_(folder + "/data/Kelvane/secrets"), changes_(plannedTokenChanges(seed)) {}

    int operationCount() const override { return static_cast<int>(changes_.size()); }
    std::string storeFolder() const override { return folder_; }

    void openStore() override { store_ = std::make_unique<FileCredentialStore>(folder_); }

    void perform(int index) override {
        const TokenChange& change = changes_.at(static_cast<std::size_t>(index));
        const CredentialChange outcome =
            change ? store_->save(tokenName, *change) : store_->remove(tokenName);
        if (!outcome.ok())
            throw std::runtime_error(outcome.reason());
    }

    std::vector<std::string> describeRestartedStore() override {
        // Opens its own store, because store_ is set only by openStore(), which runs in the
        // writer.
        const CredentialLookup found = FileCredentialStore(folder_).read(tokenName);
        switch (found.outcome()) {
        case CredentialLookup::Outcome::stored:
            return {"stored\t" + std::string(found.secret())};
        case CredentialLookup::Outcome::noItem:
            return {"none"};
        case CredentialLookup::Outcome::unavailable:
            break;
        }
        // Matches neither form that descriptionAfter() can return, so a store that cannot be read
        // fails the trial with its reason in the message.
        return {"unavailable\t" + found.reason()};
    }

    std::vector<std::string> violations(const WriterReport& report,
                                        const std::vector<std::string>& description) override {
        std::vector<std::string> problems;
        const std::string shown = description.empty() ? "nothing" : description.front();
        const std::optional<int> inFlight = report.inFlight(operationCount());
        // With changes 0 to 2 acknowledged and change 3 in flight, the store may show the state
        // after 3 changes or after 4. An older token, or a removed one that is back, is a
        // violation unless it happens to match one of those two states.
        if (shown != descriptionAfter(report.acknowledged) &&
            !(inFlight && shown == descriptionAfter(*inFlight + 1)))
            problems.push_back(fmt::format("the store reads back \"{}\", acknowledged \"{}\"",
                                           shown, descriptionAfter(report.acknowledged)));
        // Tokens from any point of the plan count here, including ones since replaced or removed.
        for (const std::string& file : filesUnder(folder_)) {
            if (file != tokenName && holdsAPlannedToken(folder_ + "/" + file))
                problems.push_back("a copy of a token is left after the load: " + file);
        }
        return problems;
    }

private:
    // The state after the first changeCount changes. Only the last of them matters, and a count of
    // 0 gives "none", the state of a store never written to.
    std::string descriptionAfter(int changeCount) const {
        TokenChange token;
        for (int index = 0; index < changeCount; ++index)
            token = changes_[static_cast<std::size_t>(index)];
        return token ? "stored\t" + *token : "none";
    }

    bool holdsAPlannedToken(const std::string& path) const {
        std::string contents;
        try {
            contents = readWholeFile(path);
        } catch (const std::exception&) {
            return false;
        }
        return std::any_of(changes_.begin(), changes_.end(), [&](const TokenChange& change) {
            // Removals hold no text to look for and are skipped.
            return change && contents.find(*change) != std::string::npos;
        });
    }

    const std::string folder_;
    const std::vector<TokenChange> changes_;
    std::unique_ptr<FileCredentialStore> store_;
};

std::unique_ptr<CrashScenario> makeCredentialScenario(std::uint64_t seed,
                                                      const std::string& folder) {
    return std::make_unique<CredentialStoreScenario>(seed, folder);
}

TEST(Crash, CredentialFilesKeepTheAcknowledgedToken) {
    const std::vector<std::string> failures =
        runTrials("credential files", makeCredentialScenario, 24);
    EXPECT_TRUE(failures.empty()) << failureSummary(failures);
}

// Each save synchronises its hidden copy and then the folder: an odd synchronisation is a
// copy's, written whole and not yet renamed over the token.
TEST(Crash, ASaveKilledBeforeItsRenameLeavesNoCopyOfTheToken) {
    std::vector<TrialPlan> plans;
    for (const int fsync : {1, 3, 7}) {
        TrialPlan plan;
        // The kill point doubles as the seed, so each of the three kills runs against its own
        // fixed token plan.
        plan.seed = static_cast<std::uint64_t>(fsync);
        plan.interruption = Interruption::afterFsync;
        plan.operationCount = fsync;
        plans.push_back(plan);
    }
    const std::vector<std::string> failures = runPlannedTrials(
        "credential files, killed before the rename", makeCredentialScenario, plans);
    EXPECT_TRUE(failures.empty()) << failures.size()
                                  << " planned kills broke the store; each is printed above";
}

} // namespace
} // namespace kelvane::crash
