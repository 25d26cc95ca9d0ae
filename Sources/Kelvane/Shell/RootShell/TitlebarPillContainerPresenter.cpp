/*
 * Sets up the relay to outputsChanged, naming no input signals because the class declares no
 * inputs of its own.
 */
#include "Kelvane/Shell/RootShell/TitlebarPillContainerPresenter.h"

namespace kelvane {

TitlebarPillContainerPresenter::TitlebarPillContainerPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    relayChanges(&TitlebarPillContainerPresenter::outputsChanged);
}

} // namespace kelvane
