// Drives a real Kelvane MCP endpoint with the official MCP TypeScript SDK client over Streamable
// HTTP: a wrong token, the handshake on protocol 2025-11-25, tools/list paged, every tool
// called, and a burst that meets the rate limit. The audit file is checked once the server has
// stopped. The token is random per run and never printed.
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { ListToolsResultSchema } from '@modelcontextprotocol/sdk/types.js';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

const serverPath = process.argv[2];
const rateLimit = 40;
const token = 'klmcp_' + randomBytes(28).toString('hex');
const auditFolder = mkdtempSync(join(tmpdir(), 'kelvane-mcp-client-'));

function startServer() {
    const server = spawn(serverPath, [auditFolder, String(rateLimit)], {
        env: { ...process.env, KELVANE_MCP_TEST_TOKEN: token },
        stdio: ['pipe', 'pipe', 'inherit'],
    });
    const exited = new Promise((resolve) => server.on('exit', (code) => resolve(code)));
    const port = new Promise((resolve, reject) => {
        createInterface({ input: server.stdout }).on('line', (line) => {
            const match = /^PORT (\d+)$/.exec(line);
            if (match) resolve(Number(match[1]));
        });
        exited.then((code) => reject(new Error(`the test server ended early (${code})`)));
    });
    return { server, port, exited };
}

async function connect(url, bearer) {
    const transport = new StreamableHTTPClientTransport(url, {
        requestInit: { headers: { Authorization: `Bearer ${bearer}` } },
    });
    const client = new Client({ name: 'kelvane-client-test', version: '1.0.0' });
    await client.connect(transport);
    return { client, transport };
}

// The SDK's transport error carries the HTTP status as its code.
function describe(error) {
    return `${error?.code ?? ''} ${error?.message ?? error}`;
}

async function refusal(promise) {
    try {
        await promise;
    } catch (error) {
        return describe(error);
    }
    assert.fail('the request was not refused');
}

function textOf(result) {
    assert.equal(result.content.length, 1);
    assert.equal(result.content[0].type, 'text');
    return result.content[0].text;
}

async function run() {
    const { server, port, exited } = startServer();
    try {
        const url = new URL(`http://127.0.0.1:${await port}/mcp`);
        // Requests that passed authentication, in the order the rate window sees them.
        let admitted = 0;

        const wrong = await refusal(connect(url, 'klmcp_' + '0'.repeat(56)));
        assert.match(wrong, /403/);
        assert.match(wrong, /AUTH_INVALID/);
        console.log('wrong token refused: 403 AUTH_INVALID');

        const { client, transport } = await connect(url, token);
        admitted += 2; // initialize, notifications/initialized
        assert.equal(transport.protocolVersion, '2025-11-25');
        assert.equal(client.getServerVersion().name, 'kelvane-mcp');
        assert.match(client.getInstructions(), /read-only storage analytics/);
        console.log(`connected, protocol ${transport.protocolVersion}`);

        const paged = [];
        let cursor;
        let pages = 0;
        do {
            const params = cursor === undefined ? { limit: 4 } : { limit: 4, cursor };
            const page = await client.request({ method: 'tools/list', params }, ListToolsResultSchema);
            admitted += 1;
            pages += 1;
            paged.push(...page.tools.map((tool) => tool.name));
            cursor = page.nextCursor;
        } while (cursor !== undefined);
        assert.equal(pages, 3);
        const listed = await client.listTools();
        admitted += 1;
        assert.deepEqual(paged, listed.tools.map((tool) => tool.name));
        assert.equal(paged.length, 9);
        for (const tool of listed.tools) assert.equal(tool.annotations.readOnlyHint, true);
        console.log(`tools/list paged in ${pages} pages: ${paged.join(', ')}`);

        const call = async (name, args = {}) => {
            admitted += 1;
            return client.callTool({ name, arguments: args });
        };
        const results = {};
        results.get_server_info = await call('get_server_info');
        results.list_scan_sessions = await call('list_scan_sessions');
        const sessionID = results.list_scan_sessions.structuredContent.items[0].id;
        results.get_scan_session = await call('get_scan_session', { id: sessionID });
        results.largest_query = await call('largest_query', { limit: 2 });
        results.list_snapshots = await call('list_snapshots');
        const [newer, older] = results.list_snapshots.structuredContent.items.map((item) => item.id);
        results.diff_snapshots = await call('diff_snapshots', { baseId: older, compareId: newer });
        results.get_dev_cleanup_summary = await call('get_dev_cleanup_summary');
        results.get_duplicate_summary = await call('get_duplicate_summary');
        results.list_duplicate_groups = await call('list_duplicate_groups');
        assert.deepEqual(Object.keys(results).sort(), [...paged].sort());
        for (const [name, result] of Object.entries(results)) {
            const text = textOf(result);
            if (name.includes('duplicate')) {
                assert.equal(result.isError, true, name);
                assert.equal(text, 'NOT_FOUND: Duplicate index is not configured.');
            } else {
                assert.equal(result.isError, false, `${name}: ${text}`);
                assert.match(text, /^Tool executed successfully\./);
            }
            console.log(`${name}: ${text}`);
        }
        assert.equal(results.largest_query.structuredContent.items.length, 2);
        assert.equal(results.get_server_info.structuredContent.serverVersion, '1.0.0');
        assert.equal(results.get_server_info.structuredContent.features[0], 'read_only');

        let pings = 0;
        let limited;
        while (limited === undefined && pings <= rateLimit) {
            try {
                await client.ping();
                pings += 1;
            } catch (error) {
                limited = describe(error);
            }
        }
        assert.ok(limited, 'the burst was never limited');
        assert.match(limited, /429/);
        assert.match(limited, /RATE_LIMITED/);
        assert.equal(admitted + pings, rateLimit);
        console.log(`burst: ${pings} pings admitted, then 429 RATE_LIMITED`);
        await client.close();

        server.stdin.end();
        assert.equal(await exited, 0);
        const auditText = readFileSync(join(auditFolder, 'mcp-audit-log.json'), 'utf8');
        assert.ok(!auditText.includes(token), 'the token reached the audit log');
        const entries = JSON.parse(auditText);
        assert.equal(entries.length, 1 + rateLimit + 1);
        const methods = entries.map((entry) => entry.method);
        assert.equal(methods.filter((method) => method === 'auth').length, 1);
        assert.equal(methods.filter((method) => method === 'rate-limit').length, 1);
        assert.equal(methods.filter((method) => method === 'tools/call').length, 9);
        for (const entry of entries) assert.match(entry.tokenID, /^(unauthenticated|[0-9a-f]{12})$/);
        console.log(`audit log: ${entries.length} entries, no token`);
    } finally {
        server.kill();
        rmSync(auditFolder, { recursive: true, force: true });
    }
}

run().then(
    () => console.log('MCP client test passed'),
    (error) => {
        console.error(`MCP client test failed: ${error?.stack ?? error}`);
        process.exitCode = 1;
    },
);
