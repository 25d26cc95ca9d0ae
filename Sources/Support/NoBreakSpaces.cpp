/*
 * Copies the text byte by byte, putting the longer no-break sequence for each space, so results
 * can outgrow the reserved size.
 */
#include "Support/NoBreakSpaces.h"

namespace kelvane {

std::string withNoBreakSpaces(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char character : text) {
        if (character == ' ')
            result += noBreakSpace;
        else
            result += character;
    }
    return result;
}

} // namespace kelvane
