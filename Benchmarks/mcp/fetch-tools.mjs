// Reads every page of an MCP endpoint's tools/list and prints the tools as one JSON array, so
// that the reference serves exactly the descriptors being compared.
// Usage: KELVANE_MCP_BENCH_TOKEN=... node fetch-tools.mjs URL
const [url] = process.argv.slice(2);
const tools = [];
let cursor;
for (let id = 1; ; ++id) {
    const response = await fetch(url, {
        method: 'POST',
        headers: {
            'Content-Type': 'application/json',
            Accept: 'application/json, text/event-stream',
            Authorization: `Bearer ${process.env.KELVANE_MCP_BENCH_TOKEN}`,
        },
        body: JSON.stringify({ jsonrpc: '2.0', id, method: 'tools/list',
                               params: cursor ? { cursor } : {} }),
    });
    const reply = await response.json();
    if (!reply.result)
        throw new Error(`tools/list failed with status ${response.status}`);
    tools.push(...reply.result.tools);
    cursor = reply.result.nextCursor;
    if (!cursor)
        break;
}
console.log(JSON.stringify(tools));
