#pragma once

#include "DomainModels/FileNodeKind.h"
#include "ScannerEngine/ScannerPrototypeConfiguration.h"
#include "Support/Date.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>

namespace kelvane {

/// What every walk asks statx for: type, links, identity, the size of the accounting mode and,
/// when wanted, the modification time.
unsigned statxMask(FileSizeAccountingMode accounting, bool wantsModificationTime);

/// Regular file, directory, symbolic link, or `other` for any other kind of item.
FileNodeKind fileNodeKind(std::uint16_t mode);

/// The logical length or the allocated bytes, never negative.
std::int64_t accountedSize(const struct statx& status, FileSizeAccountingMode accounting);

Date modificationDate(const struct statx& status);

} // namespace kelvane
