#pragma once

#include "Support/Json.h"
#include "Support/JsonWriter.h"

namespace kelvane::duplicateindex {

/// Every file of the duplicate index: keys sorted, compact, "\/", ISO 8601 whole seconds.
inline const JsonEncoderOptions storeEncoding{JsonKeyOrder::sorted, false, true,
                                              JsonDateForm::iso8601};
inline const JsonDecoderOptions storeDecoding{JsonDateForm::iso8601};

} // namespace kelvane::duplicateindex
