// The load comparison's reference endpoint: the MCP SDK's own server with its stateless
// Streamable HTTP transport answering in JSON, serving the tool descriptors Kelvane serves (read
// from a file), behind the same bearer-token check. One server and transport per request, as the
// SDK's stateless mode asks.
// Usage: KELVANE_MCP_BENCH_TOKEN=... node server.mjs TOOLS_JSON [PORT]   (prints "listening PORT")
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { Server } from '@modelcontextprotocol/sdk/server/index.js';
import { StreamableHTTPServerTransport } from '@modelcontextprotocol/sdk/server/streamableHttp.js';
import { CallToolRequestSchema, ListToolsRequestSchema } from '@modelcontextprotocol/sdk/types.js';

const [toolsFile, portText = '0'] = process.argv.slice(2);
const tools = JSON.parse(readFileSync(toolsFile, 'utf8'));
const expectedAuthorization = `Bearer ${process.env.KELVANE_MCP_BENCH_TOKEN ?? ''}`;

function makeServer() {
    const server = new Server({ name: 'kelvane-mcp-reference', version: '1.0.0' },
                              { capabilities: { tools: {} } });
    server.setRequestHandler(ListToolsRequestSchema, async () => ({ tools }));
    server.setRequestHandler(CallToolRequestSchema, async () => ({
        content: [{ type: 'text', text: 'NOT_SUPPORTED: the reference serves tools/list only' }],
        isError: true,
    }));
    return server;
}

function refuse(response, status, code, message) {
    response.writeHead(status, { 'Content-Type': 'application/json' });
    response.end(JSON.stringify({ code, message }));
}

async function readBody(request) {
    const chunks = [];
    for await (const chunk of request)
        chunks.push(chunk);
    return Buffer.concat(chunks).toString('utf8');
}

const http = createServer(async (request, response) => {
    if (request.url !== '/mcp')
        return refuse(response, 404, 'NOT_FOUND', 'Unknown endpoint');
    if (request.method !== 'POST')
        return refuse(response, 405, 'METHOD_NOT_ALLOWED', 'Use POST');
    if (request.headers.authorization !== expectedAuthorization)
        return refuse(response, 401, 'AUTH_REQUIRED', 'Invalid bearer token');
    let body;
    try {
        body = JSON.parse(await readBody(request));
    } catch {
        return refuse(response, 400, 'INVALID_JSON', 'Body is not JSON');
    }
    const server = makeServer();
    const transport = new StreamableHTTPServerTransport({
        sessionIdGenerator: undefined,
        enableJsonResponse: true,
    });
    response.on('close', () => {
        transport.close();
        server.close();
    });
    await server.connect(transport);
    await transport.handleRequest(request, response, body);
});

http.listen(Number(portText), '127.0.0.1', () => {
    console.log(`listening ${http.address().port}`);
});
