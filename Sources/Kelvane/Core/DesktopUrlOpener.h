#pragma once

#include <QUrl>
#include <functional>

namespace kelvane {

/// Hands a URL to whatever opens it on this desktop; the outcome is not reported.
using UrlOpener = std::function<void(const QUrl&)>;

/// The desktop's handler for the URL's scheme (the default mail client for "mailto:"), reached
/// through Qt's desktop services with the URL as one argument, never through a shell. Needs the
/// application's QGuiApplication.
void openWithDesktopHandler(const QUrl& url);

} // namespace kelvane
