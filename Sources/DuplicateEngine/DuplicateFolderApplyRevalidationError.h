#pragma once

#include "Support/KelvaneError.h"

#include <string>

namespace kelvane {

/// Why a folder can no longer be proved identical to the copy a folder scan found. Every case
/// carries the path it concerns; the description is fixed English text followed by that path.
class DuplicateFolderApplyRevalidationError : public KelvaneError {
public:
    enum class Kind { missing, symlink, notDirectory, unreadable, hashFailed, emptyOrMetadataOnly };

    static DuplicateFolderApplyRevalidationError missing(std::string path);
    static DuplicateFolderApplyRevalidationError symlink(std::string path);
    static DuplicateFolderApplyRevalidationError notDirectory(std::string path);
    static DuplicateFolderApplyRevalidationError unreadable(std::string path);
    static DuplicateFolderApplyRevalidationError hashFailed(std::string path);
    static DuplicateFolderApplyRevalidationError emptyOrMetadataOnly(std::string path);

    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }
    std::string errorDescription() const { return what(); }
    std::string typeName() const override { return "DuplicateFolderApplyRevalidationError"; }

private:
    DuplicateFolderApplyRevalidationError(Kind kind, std::string path);

    Kind kind_;
    std::string path_;
};

} // namespace kelvane
