#pragma once

#include "Support/Date.h"
#include "Support/FileStamp.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/RecordFields.h"
#include "Support/UUID.h"

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kelvane {

/// The files of a store that keeps one record file per identifier, a large companion file per
/// record (a session's nodes, a snapshot's entries; optional), and a manifest that orders the
/// identifiers:
///
///     <root>/<manifest>                          the order of the identifiers
///     <records>/<UUID><recordSuffix>             one record, naming its companion's FileStamp
///                                                under the store's stamp key
///     <companions>/<UUID><companionSuffix>       the companion
///     <…>/<name>.previous                        a record or companion a running save replaced,
///                                                kept until the save's manifest is written
///
/// Writing, so that a kill or a full disk at any instant loses nothing acknowledged: the
/// companion first, then the record naming its stamp (each atomically), then the manifest, and
/// only then deletions of what the manifest no longer lists. Memory follows the disk.
///
/// Loading trusts complete records over the manifest: a listed record that cannot be read,
/// whose identifier differs from its file name, or whose companion carries another stamp (a
/// save killed half-way) is set aside as `<name>.corrupt-<unix seconds>` together with its
/// companion, unless the replaced companion is still there to put back; a complete record the
/// manifest does not list is taken back after the listed ones only when its file was written
/// after the manifest and every listed record (a save killed before its manifest, always the
/// newest); one written earlier is what a prune left and is swept, unless the manifest names a
/// record that is gone (a save that failed after its manifest took its files back: the records
/// it pruned go back before the listed ones); one of the same file time goes before the listed
/// ones, where retention drops it first. A manifest that cannot be read is set aside and the
/// order rebuilt from the records by their time.
/// Nothing that could not be read is ever deleted; what is not listed after a load (half-written
/// records, companions without a record, leftovers of interrupted writes) is swept.
class ManifestStoreFiles {
public:
    struct Layout {
        std::string rootDirectory;
        std::string manifestPath;
        std::string recordsDirectory;
        std::string recordSuffix;
        /// Empty when records have no companion.
        std::string companionDirectory;
        std::string companionSuffix;
        /// Names ending so in the companion folder are leftovers of interrupted writes.
        std::vector<std::string> leftoverSuffixes;
        mode_t fileMode = 0600;
        mode_t folderMode = 0700;
    };

    /// What loading needs of a decoded record.
    struct RecordFacts {
        UUID id;
        /// Orders the records taken back that the manifest did not list.
        Date time;
        std::optional<FileStamp> companionStamp;
    };

    /// Decodes the manifest's identifiers; throws when it cannot.
    using ManifestDecoder = std::function<std::vector<UUID>(const std::string& text)>;
    /// Decodes a record file and keeps the record for the store; throws when it cannot.
    using RecordDecoder = std::function<RecordFacts(const UUID& fileID, const std::string& text)>;
    using Log = std::function<void(std::string)>;

    struct Loaded {
        /// The manifest's order without what could not be kept, followed by the records taken
        /// back.
        std::vector<UUID> order;
        /// The order differs from the manifest on disk: the store writes it (then sweeps).
        bool manifestOutdated = false;
        /// Identifiers whose files could not be read nor set aside: never delete them.
        std::unordered_set<UUID> spared;
    };

    ManifestStoreFiles(Layout layout, Log log);

    const Layout& layout() const { return layout_; }
    std::string recordPath(const UUID& id) const;
    std::string companionPath(const UUID& id) const;

    void ensureDirectories() const;

    /// Creates the folders, removes temporary files that killed writers left, reads the
    /// manifest and the records as described above. Throws FileSystemError when a folder cannot
    /// be created or listed, or an unreadable manifest cannot be set aside: nothing was deleted
    /// then, and the store should try again before it writes.
    Loaded load(const ManifestDecoder& decodeManifest, const RecordDecoder& decodeRecord);

    /// The steps of a save, which `save` runs in the crash-safe order.
    struct SaveSteps {
        /// Puts the new companion in place; none for a store without companions.
        std::function<void()> writeCompanion;
        /// Takes away a companion `writeCompanion` put in place, for a record that had none.
        std::function<void()> removeNewCompanion;
        /// Writes the record, naming its companion's stamp.
        std::function<void(const std::optional<FileStamp>&)> writeRecord;
        std::function<void()> writeManifest;
    };

    /// Runs a save of `id`: the companion, then the record, then the manifest. The record and
    /// companion it replaces are kept as hard links until the manifest is written, so that a
    /// failure puts them back (a new record is removed) without needing disk space, and the
    /// next load can undo a kill. Rethrows the failure after undoing what it can (what it
    /// cannot is logged: the stamps tell the files of the two saves apart at the next load).
    /// Answers the new companion's stamp.
    std::optional<FileStamp> save(const UUID& id, const SaveSteps& steps) const;

    void writeManifest(std::string_view bytes) const;
    void writeRecord(const UUID& id, std::string_view bytes) const;
    /// Deletes the record and then its companion (to be called once a manifest without the
    /// identifier is written); failures are ignored.
    void removeRecord(const UUID& id) const;
    /// Deletes every record and companion whose identifier is neither `listed` nor `spared`,
    /// and the leftovers of interrupted writes; failures are ignored.
    void sweep(const std::vector<UUID>& listed, const std::unordered_set<UUID>& spared) const;

    /// The stamp of the companion of `id`; none when it is missing or cannot be read.
    std::optional<FileStamp> companionStamp(const UUID& id) const;

private:
    enum class Verdict { complete, incomplete, rejected, spared };
    struct KeptFiles {
        bool record = false;
        bool companion = false;
    };

    KeptFiles keepPrevious(const UUID& id) const;
    /// Each step tried whatever the others do: the kept record back (or the new one removed),
    /// so that a half-undone save never shows a complete new record; then `removeNewCompanion`
    /// (when given); then the kept companion back. Throws the first failure.
    void restorePrevious(const UUID& id, KeptFiles kept,
                         const std::function<void()>& removeNewCompanion) const;
    void dropPrevious(const UUID& id) const;

    std::optional<std::vector<UUID>> readManifest(const ManifestDecoder& decodeManifest,
                                                  bool& outdated);
    Verdict examine(const UUID& id, bool listed, const RecordDecoder& decodeRecord,
                    std::optional<RecordFacts>& facts);
    Verdict checkCompanion(const UUID& id, bool listed, const RecordFacts& facts);
    Verdict setAsideWithCompanion(const UUID& id, const std::string& reason);
    bool setAside(const std::string& path, const std::string& reason);
    std::string previousCompanionPath(const UUID& id) const;
    std::string previousRecordPath(const UUID& id) const;
    bool hasCompanions() const { return !layout_.companionDirectory.empty(); }

    Layout layout_;
    Log log_;
};

/// A record's JSON form with the stamp of its companion under `stampKey` (left out when none).
template <FieldRecord Record>
std::string encodeStampedRecord(const Record& record, const std::optional<FileStamp>& stamp,
                                std::string_view stampKey, JsonEncoderOptions options) {
    JsonWriter writer(options);
    writer.beginObject();
    JsonCoding<Record>::encodeMembers(writer, record);
    writer.optionalMember(stampKey, stamp);
    writer.endObject();
    return writer.take();
}

template <FieldRecord Record>
struct StampedRecord {
    Record record;
    std::optional<FileStamp> stamp;
};

/// Reads what encodeStampedRecord wrote, and records written without a stamp. Throws
/// JsonDecodingError.
template <FieldRecord Record>
StampedRecord<Record> decodeStampedRecord(std::string_view text, std::string_view stampKey,
                                          const JsonDecoderOptions& options) {
    const nlohmann::json document = parseJson(text);
    const JsonValue root(document, options);
    return {JsonCoding<Record>::decode(root), root.object().optional<FileStamp>(stampKey)};
}

} // namespace kelvane
