#pragma once

#include "Platform/AppDirectories.h"
#include "Platform/ApplicationInstance.h"
#include "Support/Environment.h"

#include <memory>

namespace kelvane {

/// This session's claim: an exclusive lock on `<folder>/instance.lock`, whose holder listens on
/// the local socket `<folder>/instance.socket` that a later start connects to, and with a session
/// bus also the bus name `applicationID`, whose holder answers the freedesktop
/// `org.freedesktop.Application.Activate` call on `/com/kelvane/app`. The lock comes first, so a
/// start with a bus and one without still find each other. The folder is
/// `$XDG_RUNTIME_DIR/Kelvane`, else the application's data folder, and only a start that takes
/// the lock creates it (mode 0700). The claim is made through Qt, so a QCoreApplication must
/// exist; activations are answered from its event loop.
std::unique_ptr<ApplicationInstance>
sessionApplicationInstance(const AppDirectories& directories,
                           const EnvironmentLookup& environment = processEnvironmentVariable);

} // namespace kelvane
