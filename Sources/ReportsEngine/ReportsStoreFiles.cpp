#include "ReportsEngine/ReportsStoreFiles.h"

#include "Platform/AppDirectories.h"
#include "ReportsEngine/FootprintEntriesDecoder.h"
#include "Support/AtomicFile.h"
#include "Support/MappedFile.h"
#include "Support/StoreFiles.h"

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

void writeEntriesFile(const std::string& path, const std::vector<SnapshotFootprintEntry>& entries) {
    writeFileAtomically(path, encodeJson(entries, entriesEncoding), fileMode);
}

} // namespace kelvane::reportsStore
