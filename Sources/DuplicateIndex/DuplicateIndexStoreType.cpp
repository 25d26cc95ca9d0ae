/*
 * Supplies the default behaviour of the index store, so that the convenience calls work with a
 * store that implements only the plain ones. The streaming, taking and stepwise saves all narrow
 * down to `saveSession`: sources become whole vectors, which are moved from call to call until
 * `saveSession` reads them by reference. The hash-cache defaults narrow down in the same way to
 * `lookupHashCache` and `saveHashRecords`. Each step calls the next virtually, so a store that
 * overrides one is also reached through the defaults that lead to it.
 */
#include "DuplicateIndex/DuplicateIndexStoreType.h"

#include "DuplicateIndex/DuplicateFileRecordFields.h"
#include "DuplicateIndex/DuplicateGroupSummaryFields.h"
#include "Support/Concurrency/CancellationError.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace kelvane::duplicateindex {

namespace {

// The element type is whatever `at` returns. decltype does not run the call, so an empty source is
// fine and gives an empty vector.
template <typename Source>
auto madeValues(const Source& source) {
    std::vector<decltype(source.at(0))> made;
    made.reserve(source.size());
    for (std::size_t index = 0; index < source.size(); ++index)
        made.push_back(source.at(index));
    return made;
}

/// A source's values made and held for the commit, or why they could not be.
template <typename Value>
struct HeldValues {
    std::optional<std::vector<Value>> values;
    std::exception_ptr failure;

    template <typename Source>
    void make(const Source& source, const std::stop_token& stop) {
        // Catches everything, cancellation included, because the write steps must not throw.
        // `values` is assigned only after the whole vector is made, so a failure part way leaves
        // it empty.
        try {
            throwIfCancelled(stop);
            values = madeValues(source);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    std::vector<Value> take(const std::string& what) {
        // Tested before `values`, which is empty after a failure too; the other order would report
        // a failed write as one that was not called.
        if (failure)
            std::rethrow_exception(failure);
        if (!values)
            throw std::logic_error("a session save commits the " + what + " it wrote");
        // The optional stays engaged after the move, so a second call would hand out a moved-from
        // vector instead of throwing.
        return std::move(*values);
    }
};

// Records and groups sit in separate holders, so writing them on two threads touches no common
// state. The store sees nothing before `commit`, and destroying an uncommitted save only frees
// memory.
class HeldSessionSave final : public DuplicateSessionSave {
public:
    explicit HeldSessionSave(DuplicateIndexStoreType& store) : store_(store) {}

    void writeRecords(const DuplicateFileRecordSource& records, std::stop_token stop) override {
        records_.make(records, stop);
    }
    void writeGroups(const DuplicateGroupSummarySource& groups, std::stop_token stop) override {
        groups_.make(groups, stop);
    }
    void commit(const DuplicateScanSession& session, std::stop_token stop) override {
        // Taken in its own statement because the order of evaluating arguments is unspecified; a
        // records failure is thus thrown ahead of a groups failure.
        std::vector<DuplicateFileRecord> records = records_.take("records");
        store_.saveSessionTaking(session, std::move(records), groups_.take("groups"),
                                 std::move(stop));
    }

private:
    DuplicateIndexStoreType& store_;
    HeldValues<DuplicateFileRecord> records_;
    HeldValues<DuplicateGroupSummary> groups_;
};

} // namespace

void DuplicateFileRecordSource::appendStoredJson(std::string& out, std::size_t index) const {
    // The qualified name reaches the free function; unqualified, lookup would stop at this member.
    // The record made by `at` lives until the append has returned.
    duplicateindex::appendStoredJson(out, DuplicateFileRecordFields::of(at(index)));
}

void DuplicateGroupSummarySource::appendStoredJson(std::string& out, std::size_t index) const {
    std::vector<std::string_view> paths;
    duplicateindex::appendStoredJson(out, DuplicateGroupSummaryFields::of(at(index), paths));
}

// The id is not needed here, since the session given to `commit` carries its own.
std::unique_ptr<DuplicateSessionSave> DuplicateIndexStoreType::beginSessionSave(const UUID&) {
    return std::make_unique<HeldSessionSave>(*this);
}

void DuplicateIndexStoreType::saveSessionTaking(const DuplicateScanSession& session,
                                                std::vector<DuplicateFileRecord> records,
                                                std::vector<DuplicateGroupSummary> groups,
                                                std::stop_token stop) {
    saveSession(session, records, groups, std::move(stop));
}

void DuplicateIndexStoreType::saveSessionStreaming(const DuplicateScanSession& session,
                                                   const DuplicateFileRecordSource& records,
                                                   std::vector<DuplicateGroupSummary> groups,
                                                   std::stop_token stop) {
    saveSessionTaking(session, madeValues(records), std::move(groups), std::move(stop));
}

DuplicateHashCacheHitsResult DuplicateIndexStoreType::lookupHashCacheHits(
    const std::vector<DuplicateHashCacheRequest>& requests) {
    DuplicateHashCacheLookupResult found = lookupHashCache(requests);
    DuplicateHashCacheHitsResult result;
    result.hits.reserve(requests.size());
    for (const DuplicateHashCacheRequest& request : requests) {
        // Looked up per request, so answers keep the order of the requests and repeated keys are
        // each answered: for A, B, A with only A found, the hits are A, nullopt, A. A stale key
        // absent from the found hits gives nullopt as well.
        const auto hit = found.hits.find(request.key);
        result.hits.push_back(hit == found.hits.end()
                                  ? std::nullopt
                                  : std::optional(DuplicateHashCacheHit::of(hit->second)));
    }
    result.missCount = found.misses.size();
    result.stales = std::move(found.stales);
    return result;
}

DuplicateHashCacheHitsResult
DuplicateIndexStoreType::lookupHashCacheProbes(const DuplicateHashCacheProbes& probes) {
    return lookupHashCacheHits(probes.requests());
}

void DuplicateIndexStoreType::saveHashCacheEntries(const DuplicateHashCacheEntries& entries,
                                                   std::stop_token stop) {
    std::vector<DuplicateHashRecord> records;
    records.reserve(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index)
        records.push_back(entries.record(index));
    saveHashRecords(records, std::move(stop));
}

} // namespace kelvane::duplicateindex
