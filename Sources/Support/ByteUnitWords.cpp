/*
 * Serves one English word table, built on the first call and shared by later ones.
 */
#include "Support/ByteUnitWords.h"

namespace kelvane {

const ByteUnitWords& ByteUnitWords::english() {
    static const ByteUnitWords words{"Zero KB", "byte",  "bytes",
                                     "bytes",   "bytes", {"KB", "MB", "GB", "TB", "PB", "EB"}};
    return words;
}

} // namespace kelvane
