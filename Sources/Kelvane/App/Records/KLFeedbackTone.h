#pragma once

namespace kelvane {

/// The tone of a status message: how the design system colours it.
enum class KLFeedbackTone { info, success, warning, error };

} // namespace kelvane
