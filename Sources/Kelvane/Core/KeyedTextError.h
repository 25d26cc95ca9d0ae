#pragma once

#include "Kelvane/Core/KeyedText.h"
#include "Support/KelvaneError.h"

#include <string>

namespace kelvane {

/// An error of the app's own whose text a screen words again in the interface language in
/// force; `worded`, its text where it was met, is what a log or a stored status keeps.
class KeyedTextError : public KelvaneError {
public:
    KeyedTextError(KeyedText text, const std::string& worded) : KelvaneError(worded), text_(text) {}

    KeyedText text() const { return text_; }

private:
    KeyedText text_;
};

} // namespace kelvane
