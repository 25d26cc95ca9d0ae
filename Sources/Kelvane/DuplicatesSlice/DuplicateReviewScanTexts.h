#pragma once

#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewProgressSnapshot.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgress.h"

#include <string>
#include <string_view>

// The texts a running duplicate scan shows outside its own screen: the status line of the active
// stage of an exact-file run, and the detail line of either run in the titlebar's list of running
// operations. The folder run's status line is its accumulator's own.

namespace kelvane {

class LocalizationLookup;

/// "Scanning file metadata.", "Grouping files by size.", … for the active stage.
KeyedText duplicateReviewStageStatusMessage(DuplicateReviewProgressStage activeStage);

/// `text` trimmed of white space and line breaks when something remains, else `fallback` as it is.
std::string activeOperationDetail(std::string_view text, std::string fallback);

/// The run's status line; when that is blank, "<stage title> · <entries scanned> scanned" with the
/// count grouped in the interface locale.
std::string duplicateFilesScanActiveOperationDetail(const DuplicateReviewProgressSnapshot& snapshot,
                                                    LocalizationLookup& lookup);
std::string
duplicateFoldersScanActiveOperationDetail(const DuplicateFolderReviewProgressSnapshot& snapshot,
                                          LocalizationLookup& lookup);

} // namespace kelvane
