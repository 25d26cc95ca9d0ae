#pragma once

#include "Support/KelvaneError.h"

#include <string>
#include <utility>

namespace kelvane {

/// A store did not save because writing would destroy its file, which it can neither read nor
/// set aside; the path is the file's, so a screen can word the failure.
class UnreadableStoreFileError : public KelvaneError {
public:
    explicit UnreadableStoreFileError(std::string path)
        : KelvaneError("'" + path +
                       "' cannot be read nor moved aside; changes are kept in "
                       "memory only"),
          path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    std::string typeName() const override { return "UnreadableStoreFileError"; }

private:
    std::string path_;
};

} // namespace kelvane
