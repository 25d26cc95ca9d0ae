#pragma once

#include "Kelvane/Core/LocalizationCatalogue.h"
#include "Support/ByteUnitWords.h"

namespace kelvane {

/// The words of byte counts in the language of `catalogue`: its entries for zero, the byte word
/// of each plural category and the unit symbols, English where it has none.
ByteUnitWords catalogueByteUnitWords(const LocalizationCatalogue& catalogue);

} // namespace kelvane
