/*
 * Keeps record files, their optional companions and the manifest consistent on disk across failed
 * or interrupted saves. Loading examines the listed records in manifest order, then the unlisted
 * ones, and merges both into one order by file times. Saving hard-links the files it is about to
 * replace, runs the caller's steps, and then either renames the links back or drops them. Those
 * `.previous` links are what a save shares with a later load, which may rename a companion's link
 * back. A sweep relies on the order and the spared set of a load, so it has to come after one.
 */
#include "Support/ManifestStoreFiles.h"

#include "Support/AtomicFile.h"
#include "Support/FileOperationHook.h"
#include "Support/FileSystemError.h"
#include "Support/StoreFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <exception>
#include <tuple>

namespace kelvane {

namespace {

constexpr std::string_view previousSuffix = ".previous";

// A complete record that the manifest does not list. `time` comes from the decoded record,
// `written` from its file's modification time.
struct Adopted {
    UUID id;
    Date time;
    std::timespec written;
};

std::optional<std::timespec> lastChange(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return info.st_mtim;
}

// Strictly later, by seconds and then nanoseconds; of two equal times neither is after the other,
// which is how placementOf recognises a tie.
bool isAfter(const std::timespec& lhs, const std::timespec& rhs) {
    return std::tie(lhs.tv_sec, lhs.tv_nsec) > std::tie(rhs.tv_sec, rhs.tv_nsec);
}

// A save writes its record before the manifest that lists it, and a prune writes the manifest
// before it removes what it dropped. So a record the manifest leaves out that was written after
// the manifest and every record it lists is a killed save's, which ran last; one written
// earlier is what a prune did not finish removing, and taking it back would push out a listed
// record. File times may be kept to a scheduler tick: a record of the same time goes before the
// listed ones, where retention drops it first.
enum class Placement { later, earlier, leftover };

// With `newest` at 100 s, a file written at 101 s is later, one at 99 s is a leftover, and one at
// exactly 100 s is earlier. Without `newest` there is nothing to compare with, and the record
// counts as later.
Placement placementOf(const std::timespec& written, const std::optional<std::timespec>& newest) {
    if (!newest || isAfter(written, *newest))
        return Placement::later;
    return isAfter(*newest, written) ? Placement::leftover : Placement::earlier;
}

// The saves of the later records ran after every listed one; the earlier ones (of the same
// time, or what a failed save pruned) before.
std::vector<UUID> withAdopted(std::vector<Adopted> earlier, const std::vector<UUID>& listed,
                              std::vector<Adopted> later) {
    // The identifier is the last key, so records with equal times still get one fixed order; they
    // arrive in the arbitrary order of an unordered set.
    const auto byTime = [](const Adopted& lhs, const Adopted& rhs) {
        return std::tie(lhs.time, lhs.written.tv_sec, lhs.written.tv_nsec, lhs.id) <
               std::tie(rhs.time, rhs.written.tv_sec, rhs.written.tv_nsec, rhs.id);
    };
    std::sort(earlier.begin(), earlier.end(), byTime);
    std::sort(later.begin(), later.end(), byTime);
    std::vector<UUID> order;
    order.reserve(earlier.size() + listed.size() + later.size());
    for (const Adopted& record : earlier)
        order.push_back(record.id);
    order.insert(order.end(), listed.begin(), listed.end());
    for (const Adopted& record : later)
        order.push_back(record.id);
    return order;
}

} // namespace

ManifestStoreFiles::ManifestStoreFiles(Layout layout, Log log)
    : layout_(std::move(layout)), log_(std::move(log)) {}

std::string ManifestStoreFiles::recordPath(const UUID& id) const {
    return layout_.recordsDirectory + "/" + id.uuidString() + layout_.recordSuffix;
}

std::string ManifestStoreFiles::companionPath(const UUID& id) const {
    if (!hasCompanions())
        return {};
    return layout_.companionDirectory + "/" + id.uuidString() + layout_.companionSuffix;
}

// Without companions this would be the bare suffix, so it is called only where hasCompanions()
// holds.
std::string ManifestStoreFiles::previousCompanionPath(const UUID& id) const {
    return companionPath(id) + std::string(previousSuffix);
}

std::string ManifestStoreFiles::previousRecordPath(const UUID& id) const {
    return recordPath(id) + std::string(previousSuffix);
}

void ManifestStoreFiles::ensureDirectories() const {
    createFolderWithParents(layout_.rootDirectory, layout_.folderMode);
    createFolderWithParents(layout_.recordsDirectory, layout_.folderMode);
    if (hasCompanions())
        createFolderWithParents(layout_.companionDirectory, layout_.folderMode);
}

// MARK: loading

ManifestStoreFiles::Loaded ManifestStoreFiles::load(const ManifestDecoder& decodeManifest,
                                                    const RecordDecoder& decodeRecord) {
    ensureDirectories();
    removeStaleTemporaryFiles(layout_.rootDirectory);
    removeStaleTemporaryFiles(layout_.recordsDirectory);
    if (hasCompanions())
        removeStaleTemporaryFiles(layout_.companionDirectory);

    Loaded loaded;
    const std::optional<std::vector<UUID>> manifest =
        readManifest(decodeManifest, loaded.manifestOutdated);
    std::unordered_set<UUID> onDisk;
    for (const std::string& name : listVisibleFolderEntries(layout_.recordsDirectory)) {
        if (const auto id = recordIDOfFileName(name, layout_.recordSuffix))
            onDisk.insert(*id);
    }

    std::vector<UUID> listed;
    std::unordered_set<UUID> examined;
    // Examines one record and notes the outcome. Only a complete record yields facts; any other
    // verdict marks the manifest outdated, and a spared identifier is remembered so that sweep
    // leaves its files alone. Entering the identifier in `examined` lets the first loop catch
    // duplicates and the second skip what was listed.
    const auto consider = [&](const UUID& id, bool isListed) -> std::optional<RecordFacts> {
        examined.insert(id);
        std::optional<RecordFacts> facts;
        switch (examine(id, isListed, decodeRecord, facts)) {
        case Verdict::complete:
            return facts;
        case Verdict::spared:
            loaded.spared.insert(id);
            break;
        case Verdict::incomplete:
        case Verdict::rejected:
            break;
        }
        loaded.manifestOutdated = true;
        return std::nullopt;
    };
    // None without a manifest: then every complete record is taken back.
    std::optional<std::timespec> newestListed =
        manifest ? lastChange(layout_.manifestPath) : std::nullopt;
    // A save that failed after its manifest was renamed takes its record back: the manifest
    // then names a record that is not there, and leaves out the ones that save pruned.
    bool namesMissingRecords = false;
    // A duplicate entry and an entry without a file are both skipped, but only the missing file
    // sets `namesMissingRecords`. With A, B, A listed and only A on disk, A is kept once and B
    // sets the flag.
    for (const UUID& id : manifest.value_or(std::vector<UUID>{})) {
        if (examined.contains(id) || !onDisk.contains(id)) {
            loaded.manifestOutdated = true;
            namesMissingRecords = namesMissingRecords || !onDisk.contains(id);
            continue;
        }
        if (!consider(id, true))
            continue;
        listed.push_back(id);
        // Raises the limit to the newest write among the manifest and the listed records kept so
        // far. With the manifest at 100 s and a listed record at 103 s, an unlisted one at 102 s
        // is a leftover, not later.
        if (const auto written = lastChange(recordPath(id));
            written && newestListed && isAfter(*written, *newestListed))
            newestListed = written;
    }
    std::vector<Adopted> earlier;
    std::vector<Adopted> later;
    for (const UUID& id : onDisk) {
        if (examined.contains(id))
            continue;
        const auto facts = consider(id, false);
        if (!facts)
            continue;
        // A file whose time cannot be read is given the epoch, so that beside an ordinary
        // `newestListed` it is not mistaken for the newest save.
        const Adopted record{id, facts->time, lastChange(recordPath(id)).value_or(std::timespec{})};
        Placement placement = placementOf(record.written, newestListed);
        // Say B and C are listed, C's file is gone, and an unlisted A is older than the manifest:
        // A was pruned by the save that took C back, so it is kept and the order becomes A, B.
        if (placement == Placement::leftover && namesMissingRecords)
            placement = Placement::earlier;
        // A leftover enters neither the order nor `spared`, so sweep treats its files as orphans.
        // The manifest already omits it and needs no rewrite on its account.
        if (placement == Placement::leftover)
            continue;
        (placement == Placement::later ? later : earlier).push_back(record);
        loaded.manifestOutdated = true;
    }
    loaded.order = withAdopted(std::move(earlier), listed, std::move(later));
    return loaded;
}

// None means that there is no manifest or that it was set aside; only the second marks it outdated
// here. Either way load then has no `newestListed`, and places every complete record by time.
std::optional<std::vector<UUID>>
ManifestStoreFiles::readManifest(const ManifestDecoder& decodeManifest, bool& outdated) {
    if (!pathExists(layout_.manifestPath))
        return std::nullopt;
    std::string reason;
    try {
        return decodeManifest(readWholeFile(layout_.manifestPath));
    } catch (const std::exception& error) {
        reason = failureDescription(error);
    }
    // Throws when it cannot be moved: the load fails and nothing is written over it.
    const std::string target = moveAsideAsCorrupt(layout_.manifestPath);
    log_("unreadable file moved aside path=" + layout_.manifestPath + " to=" + target +
         " error=" + reason);
    outdated = true;
    return std::nullopt;
}

// A file that cannot be read and one that cannot be decoded are treated alike. `facts` may be
// filled even when the record is refused, so the caller must go by the verdict.
ManifestStoreFiles::Verdict ManifestStoreFiles::examine(const UUID& id, bool listed,
                                                        const RecordDecoder& decodeRecord,
                                                        std::optional<RecordFacts>& facts) {
    try {
        facts = decodeRecord(id, readWholeFile(recordPath(id)));
    } catch (const std::exception& error) {
        return setAsideWithCompanion(id, failureDescription(error));
    }
    // The content must agree with the file name, because every path is built from the identifier:
    // a record kept under another's name would be read and deleted through the wrong file.
    if (facts->id != id)
        return setAsideWithCompanion(id, "the record names " + facts->id.uuidString());
    return checkCompanion(id, listed, *facts);
}

// Uses stamps to tell whether record and companion come from the same save. If the record names
// S1, a companion with S1 is complete. A companion with S2 is replaced by the `.previous` one if
// that carries S1; otherwise record and companion are both set aside.
ManifestStoreFiles::Verdict ManifestStoreFiles::checkCompanion(const UUID& id, bool listed,
                                                               const RecordFacts& facts) {
    if (!hasCompanions())
        return Verdict::complete;
    std::optional<FileStamp> present;
    try {
        // A companion that is there but cannot be examined is not the same as a missing one:
        // nothing is moved, and an unlisted record is spared so that sweep does not delete the
        // pair.
        present = FileStamp::ofFile(companionPath(id));
    } catch (const std::exception& error) {
        log_("unreadable companion path=" + companionPath(id) +
             " error=" + failureDescription(error));
        return listed ? Verdict::complete : Verdict::spared;
    }
    // A listed record keeps its place without its companion, which readers then find empty;
    // an unlisted one without it is what a save killed before its record left.
    if (!present)
        return listed ? Verdict::complete : Verdict::incomplete;
    // A record without a stamp gives nothing to compare, so it is accepted with whatever companion
    // is there.
    if (!facts.companionStamp || *facts.companionStamp == *present)
        return Verdict::complete;
    const std::string previous = previousCompanionPath(id);
    // The record's stamp holds a value from here on, so a missing or unreadable `.previous`, which
    // gives none, cannot match it. If the rename fails, the pair is set aside below.
    if (FileStamp::ofFileIfReadable(previous) == facts.companionStamp &&
        hookedRename(previous, companionPath(id)) == 0) {
        log_("interrupted save undone path=" + companionPath(id));
        return Verdict::complete;
    }
    return setAsideWithCompanion(id, "its companion belongs to another save");
}

ManifestStoreFiles::Verdict ManifestStoreFiles::setAsideWithCompanion(const UUID& id,
                                                                      const std::string& reason) {
    // The companion's setAside is called before `&& movedAll` is evaluated, so it is tried even if
    // the record could not be moved. One file left in place is enough for `spared`, which keeps
    // sweep away from both.
    bool movedAll = setAside(recordPath(id), reason);
    if (hasCompanions())
        movedAll = setAside(companionPath(id), "its record was set aside") && movedAll;
    return movedAll ? Verdict::rejected : Verdict::spared;
}

bool ManifestStoreFiles::setAside(const std::string& path, const std::string& reason) {
    // Nothing to move counts as success, so a record without a companion file can still be
    // rejected rather than spared.
    if (!pathExists(path))
        return true;
    try {
        const std::string target = moveAsideAsCorrupt(path);
        log_("unreadable file moved aside path=" + path + " to=" + target + " error=" + reason);
        return true;
    } catch (const FileSystemError& error) {
        log_("could not move aside path=" + path + " error=" + failureDescription(error));
        return false;
    }
}

// MARK: writing

namespace {

// Without a link (a file system that has none) a failed save falls back to the stamps, which
// set the mixed pair aside at the next load.
bool keepLink(const std::string& path, const std::string& link) {
    // link(2) refuses a name that exists, so a link left by an earlier save is removed first. The
    // result is also false when `path` does not exist, as for a new record.
    removeFile(link);
    return ::link(path.c_str(), link.c_str()) == 0;
}

// If the save failed before replacing `path`, both names are still the same file; rename(2) then
// succeeds without doing anything, and the link stays until the next keepLink or a sweep removes
// it.
void restoreLink(const std::string& link, const std::string& path) {
    if (hookedRename(link, path) != 0)
        throw FileSystemError("rename", path, errno);
}

} // namespace

std::optional<FileStamp> ManifestStoreFiles::save(const UUID& id, const SaveSteps& steps) const {
    // Has to come before the first step. A hard link preserves the old bytes only while the steps
    // put a new file in place; a step that wrote into the existing file would change the kept one
    // too.
    const KeptFiles kept = keepPrevious(id);
    bool wroteCompanion = false;
    std::optional<FileStamp> stamp;
    try {
        if (steps.writeCompanion) {
            steps.writeCompanion();
            // Set only once the step has returned, so a companion step that throws does not lead
            // to removeNewCompanion. The stamp is read afterwards because the record must name the
            // companion now in place.
            wroteCompanion = true;
            stamp = companionStamp(id);
        }
        steps.writeRecord(stamp);
        steps.writeManifest();
    } catch (...) {
        try {
            restorePrevious(id, kept, wroteCompanion ? steps.removeNewCompanion : nullptr);
        } catch (const std::exception& error) {
            log_("could not undo a failed save id=" + id.uuidString() +
                 " error=" + failureDescription(error));
        }
        // The inner handler has ended by now, so this rethrows the save's own failure, not that of
        // the undo.
        throw;
    }
    // Reached only when the manifest is written; until then the links are the way back.
    dropPrevious(id);
    return stamp;
}

ManifestStoreFiles::KeptFiles ManifestStoreFiles::keepPrevious(const UUID& id) const {
    KeptFiles kept;
    kept.record = keepLink(recordPath(id), previousRecordPath(id));
    if (hasCompanions())
        kept.companion = keepLink(companionPath(id), previousCompanionPath(id));
    return kept;
}

void ManifestStoreFiles::restorePrevious(const UUID& id, KeptFiles kept,
                                         const std::function<void()>& removeNewCompanion) const {
    std::exception_ptr firstFailure;
    const auto attempt = [&](const std::function<void()>& step) {
        try {
            step();
        } catch (...) {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    };
    attempt([&] {
        if (kept.record)
            restoreLink(previousRecordPath(id), recordPath(id));
        else if (!removeFile(recordPath(id)))
            throw FileSystemError("unlink", recordPath(id), errno);
    });
    // Must run before the kept companion is renamed back, or it could delete the restored file.
    if (removeNewCompanion)
        attempt(removeNewCompanion);
    if (kept.companion)
        attempt([&] { restoreLink(previousCompanionPath(id), companionPath(id)); });
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

void ManifestStoreFiles::dropPrevious(const UUID& id) const {
    removeFile(previousRecordPath(id));
    if (hasCompanions())
        removeFile(previousCompanionPath(id));
}

void ManifestStoreFiles::writeManifest(std::string_view bytes) const {
    writeFileAtomically(layout_.manifestPath, bytes, layout_.fileMode);
}

void ManifestStoreFiles::writeRecord(const UUID& id, std::string_view bytes) const {
    writeFileAtomically(recordPath(id), bytes, layout_.fileMode);
}

void ManifestStoreFiles::removeRecord(const UUID& id) const {
    // The record goes first: a kill in between leaves a companion that sweep recognises as an
    // orphan, not a record that has lost its companion.
    removeFile(recordPath(id));
    if (hasCompanions())
        removeFile(companionPath(id));
    dropPrevious(id);
}

void ManifestStoreFiles::sweep(const std::vector<UUID>& listed,
                               const std::unordered_set<UUID>& spared) const {
    const std::unordered_set<UUID> known(listed.begin(), listed.end());
    // A name that yields no identifier is never an orphan, so unrelated files in the folders are
    // not removed by this test.
    const auto isOrphan = [&](std::string_view name, std::string_view suffix) {
        const std::optional<UUID> id = recordIDOfFileName(name, suffix);
        return id && !known.contains(*id) && !spared.contains(*id);
    };
    // Ignores `listed`: the link of a listed record goes too, so a sweep must not run while a save
    // still needs its links.
    const auto isPreviousOf = [&](std::string_view name, const std::string& suffix) {
        const std::optional<UUID> id =
            recordIDOfFileName(name, suffix + std::string(previousSuffix));
        return id && !spared.contains(*id);
    };
    for (const std::string& name : visibleFolderEntries(layout_.recordsDirectory)) {
        if (isOrphan(name, layout_.recordSuffix) || isPreviousOf(name, layout_.recordSuffix))
            removeFile(layout_.recordsDirectory + "/" + name);
    }
    if (!hasCompanions())
        return;
    for (const std::string& name : visibleFolderEntries(layout_.companionDirectory)) {
        // Matched by the end of the name alone, whatever is listed or spared, so no leftover
        // suffix may also end a real companion's name.
        const bool isLeftover =
            std::any_of(layout_.leftoverSuffixes.begin(), layout_.leftoverSuffixes.end(),
                        [&](const std::string& suffix) { return name.ends_with(suffix); });
        if (isLeftover || isPreviousOf(name, layout_.companionSuffix) ||
            isOrphan(name, layout_.companionSuffix))
            removeFile(layout_.companionDirectory + "/" + name);
    }
}

std::optional<FileStamp> ManifestStoreFiles::companionStamp(const UUID& id) const {
    return FileStamp::ofFileIfReadable(companionPath(id));
}

} // namespace kelvane
