#pragma once

#include <string>

namespace kelvane {

// The endpoint listens on loopback only, but a web page in the user's browser can still send
// requests to it, under its own origin or through a name that resolves to 127.0.0.1 (DNS
// rebinding). Requests must therefore name a loopback host: 127.0.0.1, localhost or [::1],
// with any port. Host names are compared without regard to letter case.

/// True when the Host header is absent or names a loopback host.
bool isLoopbackHost(const std::string* hostHeader);

/// True when the Origin header is absent or is "http://" and a loopback host, nothing more.
bool isLoopbackOrigin(const std::string* originHeader);

} // namespace kelvane
