#pragma once

#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/StoreSaveReporter.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// The JSON file an uninstaller cache mirrors its records to: one compact array of record
/// objects ("/" written as "\/", dates as seconds since 2001), replaced atomically as a whole on
/// every write.
///
/// A file that exists but cannot be decoded reads as no records and is moved aside as
/// "<name>.corrupt-<unix seconds>" right before the first write, so its contents are never
/// overwritten; a file that cannot be read at all, or moved aside, is never written over: the
/// store then keeps its changes in memory only, and answers each write as failed. One thread at a
/// time (the owning store's lock).
class InventoryStoreFile {
public:
    /// Receives one message per call, without a line break; called from any thread.
    using Log = std::function<void(std::string_view message)>;

    InventoryStoreFile(std::string path, Log log);

    /// "[AppUninstallerStore] message" lines on standard output.
    static Log standardOutputLog();

    const std::string& path() const { return path_; }

    /// The file's records; none for a missing, empty or unreadable file.
    template <typename Record>
    std::vector<Record> load() {
        const std::optional<std::string> text = readText();
        if (!text)
            return {};
        try {
            return decodeJson<std::vector<Record>>(*text);
        } catch (const JsonDecodingError& error) {
            noteUndecodable(error);
            return {};
        }
    }

    /// Replaces the file with `records`, creating its folder first. A failure is logged and
    /// answered; the file stays as it was.
    template <typename Record>
    SaveOutcome write(const std::vector<Record>& records) {
        return writeText(encodeJson(records));
    }
    /// Tells `listener` the outcome of every later write; set before the first.
    void setSaveListener(SaveListener listener) { saves_.setListener(std::move(listener)); }

private:
    std::optional<std::string> readText();
    void noteUndecodable(const JsonDecodingError& error);
    SaveOutcome writeText(const std::string& text);
    bool setUnreadableFileAside();

    enum class FileState { writable, holdsUndecodableFile, unreadable };

    std::string path_;
    Log log_;
    StoreSaveReporter saves_;
    FileState state_ = FileState::writable;
};

} // namespace kelvane
