#pragma once

#include <string>

namespace kelvane::duplicateindex {

/// The content of a JSON string whose text starts at `text` (after the opening quote), for the
/// readers that take strings from simdjson raw: simdjson refuses the "\udcXX" escapes that stand
/// for bytes that were not UTF-8, which this turns back into those bytes. The closing quote must
/// already be known to exist (simdjson found it), so the scan stays inside the padded document.
/// False for an escape JSON does not have or a lone surrogate other than an escaped byte.
bool unescapeJsonString(const char* text, std::string& out);

/// True when the string whose text starts at `text` would unescape and holds no control
/// character, which simdjson lets through in a raw string and JSON does not allow; keeps nothing.
bool isCleanJsonString(const char* text);

/// unescapeJsonString that also fails on a control character, as isCleanJsonString does, in one
/// pass over the text.
bool unescapeCleanJsonString(const char* text, std::string& out);

} // namespace kelvane::duplicateindex
