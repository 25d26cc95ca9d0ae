#pragma once

#include <QQuickImageProvider>

namespace kelvane {

class FileIconCache;

/// Serves "image://fileicon/<percent-encoded path>" from the shared file icon cache, at the
/// requested size (32 × 32 when none is asked for). The cache must outlive the provider.
class FileIconImageProvider : public QQuickImageProvider {
public:
    explicit FileIconImageProvider(FileIconCache& cache);

    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    FileIconCache& cache_;
};

} // namespace kelvane
