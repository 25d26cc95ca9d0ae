/*
 * Judges a restarted store's listing against a model that replays the writer's operations. The
 * description lines are parsed into records, keyed by id, and compared with two modelled states:
 * the one after the acknowledged operations and, if an operation was in flight, the one after that
 * as well. When the listing fits neither, a second pass looks for the id or version at fault and
 * uses the history of saves to word the message. Retention limits and leftover files are checked
 * separately, and an empty result means that no check found anything.
 */
#include "ListedStoreCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

namespace kelvane::crash {

namespace {

using Shown = std::map<std::string, RecordDigests>;

/// The records a store should list after the given operations.
class ExpectedList {
public:
    void apply(const ListOperation& operation, const Retention& retention) {
        // Dropping the id first moves a record that is saved again to the newest end and keeps ids
        // unique in order_: after saves of a, b and a the order is b, a.
        std::erase(order_, operation.id);
        if (operation.kind == ListOperation::Kind::remove) {
            records_.erase(operation.id);
            return;
        }
        order_.push_back(operation.id);
        records_.insert_or_assign(operation.id, Record{operation.group, operation.digests});
        // Retention applies after each save and not once at the end, because a pruned record does
        // not come back when a later removal frees a place.
        prune(retention);
    }

    bool contains(const std::string& id) const { return records_.contains(id); }
    const RecordDigests& digests(const std::string& id) const { return records_.at(id).digests; }
    const std::vector<std::string>& ids() const { return order_; }

    // Equal sizes, with each shown id found under its digests, make the two sets the same. Save
    // order is not compared, as Shown is sorted by id.
    bool equals(const Shown& shown) const {
        if (shown.size() != records_.size())
            return false;
        return std::all_of(shown.begin(), shown.end(), [&](const auto& item) {
            return contains(item.first) && digests(item.first) == item.second;
        });
    }

private:
    struct Record {
        std::string group;
        RecordDigests digests;
    };

    void prune(const Retention& retention) {
        std::set<std::string> kept;
        std::map<std::string, std::int64_t> countPerGroup;
        for (auto id = order_.rbegin(); id != order_.rend(); ++id) {
            std::int64_t& groupCount = countPerGroup[records_.at(*id).group];
            // A full group skips the record but the walk goes on, so an older record of another
            // group can still be kept. With maxRecords 3 and maxPerGroup 1, saving a in group x
            // and then b and c in group y keeps c, skips b and keeps a.
            if (static_cast<std::int64_t>(kept.size()) >= retention.maxRecords ||
                groupCount >= retention.maxPerGroup)
                continue;
            kept.insert(*id);
            ++groupCount;
        }
        // Both containers must lose the same ids: the walk above looks up each id of order_ in
        // records_ with at, which throws on a gap.
        std::erase_if(order_, [&](const std::string& id) { return !kept.contains(id); });
        std::erase_if(records_, [&](const auto& item) { return !kept.contains(item.first); });
    }

    std::vector<std::string> order_;
    std::map<std::string, Record> records_;
};

/// The in-flight operation happened whole: everything it keeps is there in its version, and
/// what it prunes may still be there in the version before.
bool matchesWithInFlight(const ExpectedList& before, const ExpectedList& after,
                         const Shown& shown) {
    // With three places holding a, b and c and a save of d in flight, a listing of b, c, d passes,
    // and so does a, b, c, d. The fourth record is then for limitViolations to report.
    const bool keepsAll = std::all_of(after.ids().begin(), after.ids().end(),
                                      [&](const std::string& id) { return shown.contains(id); });
    return keepsAll && std::all_of(shown.begin(), shown.end(), [&](const auto& item) {
               const auto& [id, digests] = item;
               if (after.contains(id))
                   return after.digests(id) == digests;
               return before.contains(id) && before.digests(id) == digests;
           });
}

/// Which operation saved these digests (record or companion), for explaining a mismatch.
class SaveHistory {
public:
    void add(int index, const ListOperation& operation) {
        if (operation.kind == ListOperation::Kind::save)
            saves_.push_back({index, operation});
    }
    std::optional<int> savedRecord(const std::string& id, const std::string& digest) const {
        return find(id, [&](const RecordDigests& saved) { return saved.record == digest; });
    }
    std::optional<int> savedCompanion(const std::string& id, const std::string& digest) const {
        return find(id, [&](const RecordDigests& saved) { return saved.companion == digest; });
    }

private:
    template <typename Matches>
    std::optional<int> find(const std::string& id, Matches&& matches) const {
        // Searches from the latest save back, so a digest that several saves of the id share is
        // credited to the newest of them.
        for (auto save = saves_.rbegin(); save != saves_.rend(); ++save) {
            if (save->second.id == id && matches(save->second.digests))
                return save->first;
        }
        return std::nullopt;
    }

    std::vector<std::pair<int, ListOperation>> saves_;
};

// Called for content that fits neither modelled state. The tests build on each other: a later
// message dereferences what the earlier tests found present.
std::string explainContent(const std::string& id, const RecordDigests& digests,
                           const SaveHistory& history) {
    const std::optional<int> record = history.savedRecord(id, digests.record);
    const std::optional<int> companion = history.savedCompanion(id, digests.companion);
    if (!record)
        return fmt::format("{} is listed with a record that no save wrote", id);
    if (!companion)
        return fmt::format("{} is listed with the record of operation {} and a list that no save "
                           "wrote (missing or incomplete)",
                           id, *record);
    if (*record != *companion)
        return fmt::format("{} mixes versions: the record of operation {} with the list of "
                           "operation {}",
                           id, *record, *companion);
    return fmt::format("{} is listed as operation {} saved it, not as the latest save", id,
                       *record);
}

std::string shortID(const std::string& id) {
    return id.substr(0, 8);
}

std::string shortIDs(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids)
        text += (text.empty() ? "" : " ") + shortID(id);
    return text;
}

// These ids come out sorted, while those of an ExpectedList are in save order, so the same records
// can read differently within one message.
std::string shortIDs(const Shown& shown) {
    std::vector<std::string> ids;
    for (const auto& item : shown)
        ids.push_back(item.first);
    return shortIDs(ids);
}

/// What the listing breaks of what the operations leave (see listViolations).
std::vector<std::string> contentViolations(const std::vector<ListOperation>& acknowledged,
                                           const std::optional<ListOperation>& inFlight,
                                           const Shown& shown, const Retention& retention) {
    ExpectedList before;
    SaveHistory history;
    for (std::size_t index = 0; index < acknowledged.size(); ++index) {
        before.apply(acknowledged[index], retention);
        history.add(static_cast<int>(index), acknowledged[index]);
    }
    std::optional<ExpectedList> after;
    if (inFlight) {
        // A copy, so that before stays the state without the in-flight operation; either outcome
        // is allowed and both are compared below.
        after = before;
        after->apply(*inFlight, retention);
        history.add(static_cast<int>(acknowledged.size()), *inFlight);
    }

    std::vector<std::string> problems;
    // Accepting happens only here. The code below explains a listing that has already failed.
    if (before.equals(shown) || (after && matchesWithInFlight(before, *after, shown)))
        return problems;

    for (const std::string& id : before.ids()) {
        const bool inFlightMayDropIt = after && !after->contains(id);
        if (!shown.contains(id) && !inFlightMayDropIt)
            problems.push_back("the acknowledged save of " + id + " is not listed");
    }
    for (const auto& [id, digests] : shown) {
        const bool matchesBefore = before.contains(id) && before.digests(id) == digests;
        const bool matchesAfter = after && after->contains(id) && after->digests(id) == digests;
        if (matchesBefore || matchesAfter)
            continue;
        if (!before.contains(id) && !(after && after->contains(id)))
            problems.push_back(id + " is listed although it was pruned or removed");
        else
            problems.push_back(explainContent(id, digests, history));
    }
    // Each record can be fine alone while the set is not. With three places, a, b and c
    // acknowledged and a save of d in flight, a listing of b and c may lack a, but it lacks d too,
    // and no message above says so. Without this one the failure would go unreported.
    if (problems.empty())
        problems.push_back(fmt::format(
            "the listing [{}] is neither the acknowledged state [{}] nor that state with the "
            "in-flight operation applied whole [{}]",
            shortIDs(shown), shortIDs(before.ids()), after ? shortIDs(after->ids()) : ""));
    return problems;
}

/// What the listing holds beyond the retention limits; each record counts in the group of the
/// last save of its id.
std::vector<std::string> limitViolations(const std::vector<ListOperation>& operations,
                                         const Shown& shown, const Retention& retention) {
    // Operations come in order, so the last save wins. A removal leaves the group in place, so a
    // record still listed after it counts in the group it had.
    std::map<std::string, std::string> groupOf;
    for (const ListOperation& operation : operations) {
        if (operation.kind == ListOperation::Kind::save)
            groupOf.insert_or_assign(operation.id, operation.group);
    }
    std::vector<std::string> problems;
    // Exactly maxRecords is allowed. Shown holds each id once, so a record listed twice counts
    // once here.
    if (static_cast<std::int64_t>(shown.size()) > retention.maxRecords)
        problems.push_back(fmt::format("{} records are listed against a limit of {}", shown.size(),
                                       retention.maxRecords));
    std::map<std::string, std::int64_t> countPerGroup;
    for (const auto& item : shown)
        ++countPerGroup[groupOf[item.first]];
    for (const auto& [group, count] : countPerGroup) {
        if (count > retention.maxPerGroup)
            problems.push_back(fmt::format("{} records of group '{}' are listed against a limit "
                                           "of {}",
                                           count, group, retention.maxPerGroup));
    }
    return problems;
}

} // namespace

std::string describeListedRecord(const std::string& id, const RecordDigests& digests) {
    // listedRecordsOf takes this line apart by position and needs exactly four fields, so the two
    // have to change together.
    return fmt::format("record\t{}\t{}\t{}", id, digests.record, digests.companion);
}

std::vector<ListedRecord> listedRecordsOf(const std::vector<std::string>& description) {
    std::vector<ListedRecord> records;
    for (const std::string& line : description) {
        const std::vector<std::string> parts = fields(line);
        // Other lines are skipped without a message; an expected record lost this way turns up
        // later as an acknowledged save that is not listed.
        if (parts.size() == 4 && parts[0] == "record")
            records.push_back({parts[1], {parts[2], parts[3]}});
    }
    return records;
}

std::vector<std::string> listViolations(const std::vector<ListOperation>& acknowledged,
                                        const std::optional<ListOperation>& inFlight,
                                        const std::vector<ListedRecord>& listed,
                                        const Retention& retention) {
    std::vector<std::string> problems;
    Shown shown;
    for (const ListedRecord& record : listed) {
        // emplace keeps the first entry of an id; the second is reported, but its digests are not
        // compared.
        if (!shown.emplace(record.id, record.digests).second)
            problems.push_back(record.id + " is listed twice");
    }
    std::vector<ListOperation> operations = acknowledged;
    if (inFlight)
        operations.push_back(*inFlight);
    for (std::vector<std::string> found :
         {contentViolations(acknowledged, inFlight, shown, retention),
          limitViolations(operations, shown, retention)})
        problems.insert(problems.end(), found.begin(), found.end());
    return problems;
}

std::vector<std::string> unlistedFiles(const std::string& storeFolder,
                                       const std::vector<std::string>& fixedFiles,
                                       const std::vector<RecordFileKind>& recordFiles,
                                       const std::vector<ListedRecord>& listed) {
    std::set<std::string> allowed(fixedFiles.begin(), fixedFiles.end());
    for (const RecordFileKind& kind : recordFiles) {
        // A kind with folder "metadata" and suffix ".json" allows "metadata/a1.json" for a listed
        // record a1. The strings are compared whole with what filesUnder returns, so both need the
        // same form.
        for (const ListedRecord& record : listed)
            allowed.insert(kind.folder + "/" + record.id + kind.suffix);
    }
    std::vector<std::string> found;
    for (const std::string& path : filesUnder(storeFolder)) {
        const std::string name = std::filesystem::path(path).filename().string();
        // Temporary and set-aside files are reported on their own.
        const bool reportedElsewhere = name.starts_with('.') || name.ends_with(".tmp") ||
                                       name.find(".corrupt-") != std::string::npos;
        if (!allowed.contains(path) && !reportedElsewhere)
            found.push_back("a file the store does not list is left: " + path);
    }
    return found;
}

ListedStoreScenario::ListedStoreScenario(Retention retention,
                                         std::vector<RecordFileKind> recordFiles)
    : retention_(retention), recordFiles_(std::move(recordFiles)) {}

std::vector<std::string>
ListedStoreScenario::violations(const WriterReport& report,
                                const std::vector<std::string>& description) {
    std::vector<ListOperation> acknowledged;
    for (int index = 0; index < report.acknowledged; ++index)
        acknowledged.push_back(listOperation(index));
    std::optional<ListOperation> inFlight;
    if (const std::optional<int> index = report.inFlight(operationCount()))
        inFlight = listOperation(*index);
    const std::vector<ListedRecord> listed = listedRecordsOf(description);
    std::vector<std::string> problems = listViolations(acknowledged, inFlight, listed, retention_);
    // Files are held against the records the store lists, not against the expected ones, so a
    // wrongly listed record does not also have its files reported as leftovers.
    for (std::string& file : unlistedFiles(storeFolder(), {"manifest.json"}, recordFiles_, listed))
        problems.push_back(std::move(file));
    return problems;
}

} // namespace kelvane::crash
