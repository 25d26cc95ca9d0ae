/*
 * Replays a seeded list of setting changes against a file-backed store through the crash trial
 * runner and checks that the settings read back afterwards match what was acknowledged. The seed
 * fixes the whole plan when the scenario is built, so performing a change and working out the
 * expected state use the same list. perform applies one change by index, describeRestartedStore
 * turns a freshly opened store into tab-separated lines, and violations parses those lines and
 * compares them with the state computed from the plan. A failed write reaches perform through the
 * store's log callback and a flag they share.
 */
#include "CrashTrial.h"
#include "Support/FileBackedSettings.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace kelvane::crash {
namespace {

constexpr int changesPerTrial = 24;
// Far fewer keys than changes, so keys must repeat within a plan, and overwrites and removals of
// existing values can occur.
constexpr int keyCount = 5;

using Values = std::map<std::string, std::string>;

struct Change {
    std::string key;
    /// None removes the key.
    std::optional<SettingsValue> value;
};

// The type goes into the text, so that the integer 5 and the string 5 do not compare equal.
std::string valueText(const SettingsValue& value) {
    if (const std::int64_t* number = value.asInteger())
        return "integer " + std::to_string(*number);
    if (const std::string* text = value.asString())
        return "string " + *text;
    return "another type";
}

std::vector<Change> plannedSettingChanges(std::uint64_t seed) {
    TrialRandom random(seed);
    std::vector<Change> changes;
    for (int index = 0; index < changesPerTrial; ++index) {
        Change change{"key" + std::to_string(random.below(keyCount)), std::nullopt};
        const int choice = random.below(100);
        // Draws from 0 to 49 give an integer, 50 to 89 a string, and 90 to 99 leave the value
        // empty, which is a removal. The key may not be set at that point.
        if (choice < 50)
            change.value = SettingsValue(index);
        else if (choice < 90)
            change.value = SettingsValue("value of change " + std::to_string(index));
        changes.push_back(std::move(change));
    }
    return changes;
}

class SettingsScenario final : public CrashScenario {
public:
    SettingsScenario(std::uint64_t seed, const std::string& folder)
        : folder_(folder + "/config/Kelvane"), changes_(plannedSettingChanges(seed)) {}

    int operationCount() const override { return static_cast<int>(changes_.size()); }
    std::string storeFolder() const override { return folder_; }

    void openStore() override {
        settings_ = std::make_unique<FileBackedSettings>(path(), [this](std::string_view message) {
            if (message.find("could not be saved") != std::string_view::npos)
                saveFailed_ = true;
        });
    }

    /// The store logs a failed write instead of throwing; that log is its failure report.
    void perform(int index) override {
        const Change& change = changes_.at(static_cast<std::size_t>(index));
        // Cleared before each change, so a failure logged for an earlier one is not blamed on this
        // one.
        saveFailed_ = false;
        if (change.value)
            settings_->set(change.key, *change.value);
        else
            settings_->remove(change.key);
        if (saveFailed_)
            throw std::runtime_error("the settings were not saved");
    }

    std::vector<std::string> describeRestartedStore() override {
        const FileBackedSettings settings(path(), [](std::string_view) {});
        std::vector<std::string> lines;
        for (const auto& [key, value] : settings.allValues())
            lines.push_back("setting\t" + key + "\t" + valueText(value));
        return lines;
    }

    std::vector<std::string> violations(const WriterReport& report,
                                        const std::vector<std::string>& description) override {
        Values shown;
        for (const std::string& line : description) {
            const std::vector<std::string> parts = fields(line);
            if (parts.size() == 3 && parts[0] == "setting")
                shown[parts[1]] = parts[2];
        }
        const std::optional<int> inFlight = report.inFlight(operationCount());
        std::vector<std::string> problems;
        const Values acknowledged = valuesAfter(report.acknowledged);
        // The change in flight may or may not have reached the file, so two states pass. With 7
        // changes acknowledged and index 7 in flight, the settings after 7 or after 8 changes are
        // accepted, and nothing else.
        if (shown != acknowledged && !(inFlight && shown == valuesAfter(*inFlight + 1)))
            problems.push_back(fmt::format("the settings read back as {{{}}}, acknowledged {{{}}}",
                                           listed(shown), listed(acknowledged)));
        for (const std::string& file : filesUnder(folder_)) {
            // Names starting with a dot and names containing .corrupt- are tolerated beside the
            // settings file; any other leftover is a problem.
            if (file != "com.kelvane.app.plist" && !file.starts_with('.') &&
                file.find(".corrupt-") == std::string::npos)
                problems.push_back("an unknown file is left: " + file);
        }
        return problems;
    }

private:
    std::string path() const { return folder_ + "/com.kelvane.app.plist"; }

    Values valuesAfter(int changeCount) const {
        Values values;
        for (int index = 0; index < changeCount; ++index) {
            const Change& change = changes_[static_cast<std::size_t>(index)];
            if (change.value)
                values[change.key] = valueText(*change.value);
            else
                values.erase(change.key);
        }
        return values;
    }

    static std::string listed(const Values& values) {
        std::string text;
        for (const auto& [key, value] : values)
            text += (text.empty() ? "" : ", ") + key + ": " + value;
        return text;
    }

    const std::string folder_;
    const std::vector<Change> changes_;
    std::unique_ptr<FileBackedSettings> settings_;
    bool saveFailed_ = false;
};

TEST(Crash, SettingsKeepEveryAcknowledgedValue) {
    const std::vector<std::string> failures = runTrials(
        "settings",
        [](std::uint64_t seed, const std::string& folder) {
            return std::make_unique<SettingsScenario>(seed, folder);
        },
        24);
    EXPECT_TRUE(failures.empty()) << failureSummary(failures);
}

} // namespace
} // namespace kelvane::crash
