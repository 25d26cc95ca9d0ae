#pragma once

#include "Support/Date.h"
#include "Support/UUID.h"

#include <string>
#include <vector>

namespace kelvane {

/// The signature of a review selection or of a scan state: the parts joined with U+001F, hashed
/// with SHA-256 over their UTF-8 bytes, written as 64 lower-case hexadecimal digits. File and
/// folder review both sign through it, so a dry run can be tied to exactly the selection it was
/// made for.
std::string duplicateReviewSignature(const std::vector<std::string>& parts);

/// The run id part of a signature: the upper-case canonical UUID text.
std::string duplicateReviewSignatureRunID(const UUID& runID);

/// The update-time part of a signature: seconds since 1970 as the shortest decimal text that
/// reads back as the same double, with ".0" after a whole number ("1700000000.0", "12.5").
std::string duplicateReviewSignatureTime(Date updatedAt);

} // namespace kelvane
