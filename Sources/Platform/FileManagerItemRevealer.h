#pragma once

#include "Platform/ItemRevealer.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// Starts a program from its argument vector (argv[0] first) without waiting for it to end;
/// answers whether it started.
using DetachedProgramStarter = std::function<bool(const std::vector<std::string>& arguments)>;

/// ProcessRunner::startDetached with the process's own PATH.
bool startDetachedProgram(const std::vector<std::string>& arguments);

/// Shows items through the freedesktop file-manager interface: the method ShowItems of
/// org.freedesktop.FileManager1 (object /org/freedesktop/FileManager1) with the item's file URI
/// and an empty startup id. When no bus is reachable, nobody owns that name and it cannot be
/// activated, or the call fails or times out, the item's parent folder is opened with
/// `xdg-open` instead. The call waits for its reply on the calling thread, at most
/// `callTimeout`; use it from the main thread, which owns the application's D-Bus connections.
class FileManagerItemRevealer : public ItemRevealer {
public:
    struct Options {
        /// The D-Bus address of the bus to call; none is the session bus.
        std::optional<std::string> busAddress;
        /// Receives {"xdg-open", parent folder} for the fallback.
        DetachedProgramStarter startProgram = startDetachedProgram;
        std::chrono::milliseconds callTimeout{2000};
    };

    /// On the session bus, with the real fallback.
    FileManagerItemRevealer();
    explicit FileManagerItemRevealer(Options options);
    ~FileManagerItemRevealer() override;
    FileManagerItemRevealer(const FileManagerItemRevealer&) = delete;
    FileManagerItemRevealer& operator=(const FileManagerItemRevealer&) = delete;

    /// A relative path counts from the current directory. True when the file manager accepted
    /// the item or the fallback started.
    bool reveal(const std::string& path) override;
    /// ShowFolders with "trash:///", so the file manager shows its Trash view; else the trash
    /// folder's `files/` is opened with `xdg-open`.
    bool showTrash(const std::string& trashFolder) override;

    /// "file://" followed by `absolutePath` with every byte other than ASCII letters, digits,
    /// "-", ".", "_", "~" and "/" written as %XX, so that any byte string survives the trip.
    static std::string fileURI(const std::string& absolutePath);
    /// The folder holding `absolutePath` ("/" for "/" itself); trailing slashes are ignored.
    static std::string parentFolder(const std::string& absolutePath);

private:
    bool callFileManager(const char* method, const std::string& uri);

    Options options_;
    /// Names this revealer's own connection when it has a bus address.
    std::string connectionName_;
};

} // namespace kelvane
