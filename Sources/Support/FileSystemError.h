#pragma once

#include "Support/KelvaneError.h"

#include <string>

namespace kelvane {

/// A file-system call failed: the call's name ("open", "write", "fsync", "rename", "mmap", …),
/// the path it acted on (bytes, as given) and the errno it reported.
class FileSystemError : public KelvaneError {
public:
    FileSystemError(std::string operation, std::string path, int errorNumber);

    const std::string& operation() const { return operation_; }
    const std::string& path() const { return path_; }
    int errorNumber() const { return errorNumber_; }

    std::string typeName() const override { return "FileSystemError"; }
    /// Says a disk or quota that is full as such, naming the folder; else as `what`.
    std::string localizedDescription() const override;

private:
    std::string operation_;
    std::string path_;
    int errorNumber_;
};

/// The system's message for an error number ("Permission denied"); safe from any thread.
std::string systemMessage(int errorNumber);

} // namespace kelvane
