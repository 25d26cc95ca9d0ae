#pragma once

#include <QUrl>
#include <optional>
#include <string_view>

namespace kelvane {

/// A "mailto:" link to `address` with the query items "subject" and "body", in that order. Every
/// character of the texts that is not unreserved is percent-encoded, so "&", "=", "#", "+" and
/// "%" stay part of the text whatever the mail client makes of them. None without an address.
std::optional<QUrl> feedbackMailUrl(std::string_view address, std::string_view subject,
                                    std::string_view body);

} // namespace kelvane
