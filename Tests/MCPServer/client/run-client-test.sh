#!/bin/sh
# Runs the MCP SDK client test: installs the locked client packages into a work folder with
# `npm ci` and runs the client against the test server. Exits 77 (skipped) when node is absent.
set -eu
source_folder=$1
work_folder=$2
server=$3

if ! command -v node >/dev/null 2>&1; then
    echo "node is not installed: MCP client test skipped"
    exit 77
fi
mkdir -p "$work_folder"
cp "$source_folder/package.json" "$source_folder/package-lock.json" "$source_folder/client-test.mjs" "$work_folder/"
cd "$work_folder"
npm ci --no-audit --no-fund --loglevel=error
exec node client-test.mjs "$server"
