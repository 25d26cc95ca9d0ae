#pragma once

#include "MCPServer/MCPHTTPResponse.h"
#include "MCPServer/ParsedHTTPRequest.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kelvane {

struct MCPServerConfiguration;

/// What the loopback server needs of whoever gives requests their meaning (the router).
/// Every member may be called from any thread, several at once.
class MCPRequestHandling {
public:
    virtual ~MCPRequestHandling() = default;

    /// Every request completed after this call is judged by `configuration`.
    virtual void updateConfiguration(const MCPServerConfiguration& configuration) = 0;
    /// Of the current configuration: read afresh at every read of a connection and at stop.
    virtual std::string endpointPath() const = 0;
    virtual std::int64_t maxRequestBodyBytes() const = 0;
    /// Called on the server's worker threads; blocks until the answer (and its audit entry) is
    /// ready. Must not throw: every outcome is a response.
    virtual MCPHTTPResponse handle(const ParsedHTTPRequest& request) = 0;
    /// As `handle`, handing the answer to `respond` exactly once instead of returning it, from
    /// any thread, possibly after this call returned: a handler that waits on something shared
    /// (the audit write) then keeps no worker thread blocked. The default answers at once.
    virtual void dispatch(const ParsedHTTPRequest& request,
                          std::function<void(MCPHTTPResponse)> respond) {
        respond(handle(request));
    }
    /// True when dispatching the request does little work and never blocks, so the server may
    /// dispatch it on its I/O thread instead of handing it to a worker. The default: never.
    virtual bool dispatchesQuickly(const ParsedHTTPRequest& /*request*/) const { return false; }
};

} // namespace kelvane
