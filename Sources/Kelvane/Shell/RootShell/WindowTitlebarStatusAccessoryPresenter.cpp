/*
 * Keeps a copy of the frame slice's titlebar accessory content and answers the pill's outputs from
 * it. Setting a frame moves the connection to the new slice and reads it at once; later content
 * changes arrive through the same readContent. The getters pick the matching case out of the copy
 * and fall back to default figures.
 */
#include "Kelvane/Shell/RootShell/WindowTitlebarStatusAccessoryPresenter.h"

#include <algorithm>

namespace kelvane {

WindowTitlebarStatusAccessoryPresenter::WindowTitlebarStatusAccessoryPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    // Only the strip width is listed: content_ is not a property, so readContent announces its
    // changes itself.
    relayChanges(&WindowTitlebarStatusAccessoryPresenter::outputsChanged,
                 &WindowTitlebarStatusAccessoryPresenter::stripWidthChanged);
}

void WindowTitlebarStatusAccessoryPresenter::frameDidSet(FrameSlice* frame) {
    // Without this the old slice would go on triggering reads. On the first call the connection is
    // still empty and the disconnect does nothing.
    disconnect(contentConnection_);
    if (frame != nullptr)
        contentConnection_ = connect(frame, &FrameSlice::titlebarAccessoryContentChanged, this,
                                     &WindowTitlebarStatusAccessoryPresenter::readContent);
    // Runs for a null frame too, which clears the old content. It reads frame(), so the property
    // must already hold the new slice here.
    readContent();
}

void WindowTitlebarStatusAccessoryPresenter::readContent() {
    content_ = frame() != nullptr ? frame()->titlebarAccessoryContent() : std::nullopt;
    Q_EMIT changed();
}

WindowTitlebarStatusAccessoryPresenter::Kind WindowTitlebarStatusAccessoryPresenter::kind() const {
    return content_ && std::holds_alternative<DevCleanupReclaimableStatus>(*content_)
               ? Kind::devCleanupReclaimable
               : Kind::systemDisk;
}

SystemDiskSpaceStatus WindowTitlebarStatusAccessoryPresenter::systemDisk() const {
    // get_if yields null when the content holds the other case, so asking for the wrong figures
    // gives defaults rather than an exception.
    const auto* status = content_ ? std::get_if<SystemDiskSpaceStatus>(&*content_) : nullptr;
    return status != nullptr ? *status : SystemDiskSpaceStatus{};
}

DevCleanupReclaimableStatus WindowTitlebarStatusAccessoryPresenter::devCleanupReclaimable() const {
    const auto* status = content_ ? std::get_if<DevCleanupReclaimableStatus>(&*content_) : nullptr;
    return status != nullptr ? *status : DevCleanupReclaimableStatus{};
}

qreal WindowTitlebarStatusAccessoryPresenter::pillAvailableWidth() const {
    // A strip of 800 leaves 800 - 20 - 220 = 560; a strip of 240 or less leaves 0.
    return std::max<qreal>(0, stripWidth() - pillTrailingMargin - pillMinimumLeadingSpace);
}

} // namespace kelvane
