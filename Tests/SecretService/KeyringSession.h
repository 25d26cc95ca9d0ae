#pragma once

#include <string>

namespace kelvane::testing {

/// True in the copy of the test program that runs inside its own keyring session.
bool isInsideKeyringSession();

/// Why this machine cannot start a keyring session: the programs it needs that are missing from
/// PATH, named; empty when both are there.
std::string whyNoKeyringSession();

/// Runs this program again with the same arguments under `dbus-run-session`, beside a GNOME
/// Keyring daemon unlocked with a throw-away password, with HOME and the XDG folders in a
/// temporary folder: the user's own session bus and keyring are never seen. Its output is this
/// program's; answers its exit status. Call it before this process runs any other thread.
int runAgainInKeyringSession(char** arguments);

} // namespace kelvane::testing
