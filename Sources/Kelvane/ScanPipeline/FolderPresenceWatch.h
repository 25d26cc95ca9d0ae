#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <optional>
#include <string>

namespace kelvane {

/// Tells when one folder appears on disk or vanishes from it (removed, renamed, replaced by a
/// file). It watches the folder's nearest parent that exists and can be read, so a removal, a
/// re-creation and the removal of a parent are all seen; changes beside the folder or inside it
/// signal nothing. Main thread only.
class FolderPresenceWatch : public QObject {
    Q_OBJECT

public:
    explicit FolderPresenceWatch(QObject* parent = nullptr);

    /// Watches `path` from now on; none or an empty path stops watching.
    void watch(const std::optional<std::string>& path);
    /// Reads the disk now and signals when the folder's presence differs from the last reading.
    void recheck();

Q_SIGNALS:
    void presenceChanged();

private:
    void rearm();

    QFileSystemWatcher watcher_;
    std::string path_;
    bool present_ = false;
};

} // namespace kelvane
