-- wrk: every request a new connection ("Connection: close") POSTing the JSON-RPC body in
-- KELVANE_MCP_BENCH_BODY (default tools/list) with the bearer token from KELVANE_MCP_BENCH_TOKEN;
-- with KELVANE_MCP_BENCH_KEEP_ALIVE=1 the requests ask for no close, as kept-alive clients send
-- them, and a connection carries as many requests as the server lets it. Prints one
-- machine-readable RESULT line at the end.
wrk.method = "POST"
wrk.path = "/mcp"
wrk.body = os.getenv("KELVANE_MCP_BENCH_BODY") or
    '{"jsonrpc":"2.0","id":1,"method":"tools/list","params":{}}'
wrk.headers["Content-Type"] = "application/json"
wrk.headers["Accept"] = "application/json, text/event-stream"
if os.getenv("KELVANE_MCP_BENCH_KEEP_ALIVE") ~= "1" then
    wrk.headers["Connection"] = "close"
end
wrk.headers["Authorization"] = "Bearer " .. (os.getenv("KELVANE_MCP_BENCH_TOKEN") or "")

done = function(summary, latency, requests)
    local seconds = summary.duration / 1e6
    local errors = summary.errors
    io.write(string.format(
        "RESULT requests=%d rps=%.1f p50_ms=%.3f p99_ms=%.3f max_ms=%.3f non2xx=%d " ..
        "connect=%d read=%d write=%d timeout=%d\n",
        summary.requests, summary.requests / seconds, latency:percentile(50) / 1000,
        latency:percentile(99) / 1000, latency.max / 1000, errors.status, errors.connect,
        errors.read, errors.write, errors.timeout))
end
