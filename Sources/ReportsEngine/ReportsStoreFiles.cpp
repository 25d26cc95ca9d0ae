#include "ReportsEngine/ReportsStoreFiles.h"

#include "Platform/AppDirectories.h"
#include "ReportsEngine/FootprintEntriesDecoder.h"
#include "Support/AtomicFile.h"
#include "Support/MappedFile.h"
#include "Support/StoreFiles.h"

#include <cstddef>

namespace kelvane::reportsStore {

std::string defaultFolder() {
    return AppDirectories(HomeDirectory::current()).applicationSupportFolder() + "/ReportsStore";
}

std::vector<SnapshotFootprintEntry> readEntriesFile(const std::string& path) {
    std::string text = readWholeFile(path, FootprintEntriesDecoder::spareCapacity);
    return FootprintEntriesDecoder::decode(text);
}

std::size_t countEntriesInFile(const std::string& path) {
    // Mapped, as the files counted here are replaced whole, never written in place. The pages
    // are read in by the threads that count them.
    const MappedFile file(path);
    return FootprintEntriesDecoder::count(file.bytes());
}

// Written a stretch of entries at a time, as the one array encodeJson would make of them: a
// scan's list holds a row for each of its folders, and its whole text would stand beside them.
void writeEntriesFile(const std::string& path, const std::vector<SnapshotFootprintEntry>& entries) {
    constexpr std::size_t piecesOfAbout = std::size_t{1} << 20;
    writeFileAtomicallyInPieces(
        path,
        [&](const FilePieceWriter& write) {
            JsonWriter entry(entriesEncoding);
            std::string piece = "[";
            for (std::size_t index = 0; index < entries.size(); ++index) {
                if (index > 0)
                    piece += ',';
                entry.clear();
                entry.write(entries[index]);
                piece += entry.text();
                if (piece.size() >= piecesOfAbout) {
                    write(piece);
                    piece.clear();
                }
            }
            piece += ']';
            write(piece);
        },
        fileMode);
}

} // namespace kelvane::reportsStore
