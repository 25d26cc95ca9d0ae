#!/usr/bin/env python3
"""Holds idle and slowloris connections against an MCP endpoint on 127.0.0.1 while a good client
sends tools/list at a fixed pace, and prints one machine-readable RESULT line.

Idle connections send nothing; slowloris connections send a request head one byte a second. A
connection the server closes is opened again a second later, so the counts stay held for the
whole run without turning into a connect flood. The good client opens a new connection for each
tools/list and times it from connect to the answer's last byte. The caller raises the
descriptor limit to hold the counts.

Usage: KELVANE_MCP_BENCH_TOKEN=... abuse-load.py PORT [--idle N] [--slowloris N] [--seconds S]
       [--probe-interval S] [--probe-timeout S]
"""
import argparse
import errno
import json
import os
import selectors
import socket
import statistics
import threading
import time

HEAD = (b"POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        b"Content-Length: 60\r\nX-Padding: " + b"a" * 200 + b"\r\n\r\n")
REOPEN_DELAY = 1.0
TRICKLE_INTERVAL = 1.0


def tools_list_request(token):
    body = json.dumps({"jsonrpc": "2.0", "id": 1, "method": "tools/list", "params": {}}).encode()
    head = ("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
            "Accept: application/json, text/event-stream\r\nConnection: close\r\n"
            f"Authorization: Bearer {token}\r\nContent-Length: {len(body)}\r\n\r\n")
    return head.encode() + body


def answer_is_tool_list(answer):
    head, _, body = answer.partition(b"\r\n\r\n")
    if not head.startswith(b"HTTP/1.1 200"):
        return False
    try:
        return bool(json.loads(body)["result"]["tools"])
    except (ValueError, KeyError, TypeError):
        return False


class Slot:
    """One held connection: its socket, how far its head has trickled, when it may reopen."""

    def __init__(self, kind):
        self.kind = kind
        self.sock = None
        self.sent = 0
        self.next_byte_at = 0.0
        self.reopen_at = 0.0


class Abuser:
    def __init__(self, port, idle, slowloris):
        self.address = ("127.0.0.1", port)
        self.selector = selectors.DefaultSelector()
        self.slots = [Slot("idle") for _ in range(idle)] + \
                     [Slot("slowloris") for _ in range(slowloris)]
        self.opened = {"idle": 0, "slowloris": 0}
        self.closed_by_server = {"idle": 0, "slowloris": 0}
        self.answered_400 = 0
        self.connect_failures = 0

    def held(self):
        return sum(1 for slot in self.slots if slot.sock is not None)

    def open(self, slot, now):
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.setblocking(False)
        result = sock.connect_ex(self.address)
        if result not in (0, errno.EINPROGRESS):
            sock.close()
            self.connect_failures += 1
            slot.reopen_at = now + REOPEN_DELAY
            return
        slot.sock, slot.sent = sock, 0
        slot.next_byte_at = now
        self.opened[slot.kind] += 1
        self.selector.register(sock, selectors.EVENT_READ, slot)

    def drop(self, slot, now):
        self.selector.unregister(slot.sock)
        slot.sock.close()
        slot.sock = None
        slot.reopen_at = now + REOPEN_DELAY

    def read(self, slot, now):
        try:
            data = slot.sock.recv(4096)
        except (ConnectionError, OSError):
            data = b""
        if data.startswith(b"HTTP/1.1 400"):
            self.answered_400 += 1
        if not data or data.startswith(b"HTTP/"):
            self.closed_by_server[slot.kind] += 1
            self.drop(slot, now)

    def trickle(self, slot, now):
        if slot.kind != "slowloris" or now < slot.next_byte_at or slot.sent >= len(HEAD):
            return
        try:
            slot.sent += slot.sock.send(HEAD[slot.sent:slot.sent + 1])
        except BlockingIOError:
            pass
        except OSError:
            self.closed_by_server[slot.kind] += 1
            self.drop(slot, now)
            return
        slot.next_byte_at = now + TRICKLE_INTERVAL

    def step(self, now):
        for slot in self.slots:
            if slot.sock is None and now >= slot.reopen_at:
                self.open(slot, now)
            elif slot.sock is not None:
                self.trickle(slot, now)
        for key, _ in self.selector.select(timeout=0.05):
            if key.data.sock is not None:
                self.read(key.data, time.monotonic())

    def close_all(self):
        for slot in self.slots:
            if slot.sock is not None:
                self.drop(slot, 0)


class Prober(threading.Thread):
    """The good client: one tools/list per interval, each on a new connection."""

    def __init__(self, port, token, count, interval, timeout, abuser):
        super().__init__(daemon=True)
        self.address = ("127.0.0.1", port)
        self.request = tools_list_request(token)
        self.count, self.interval, self.timeout = count, interval, timeout
        self.abuser = abuser
        self.latencies = []
        self.failures = 0
        self.held_at_probe = []

    def probe(self):
        started = time.monotonic()
        try:
            with socket.create_connection(self.address, timeout=self.timeout) as sock:
                sock.settimeout(self.timeout)
                sock.sendall(self.request)
                answer = b""
                while chunk := sock.recv(65536):
                    answer += chunk
        except OSError:
            return None
        return time.monotonic() - started if answer_is_tool_list(answer) else None

    def run(self):
        start = time.monotonic()
        for index in range(self.count):
            time.sleep(max(0.0, start + index * self.interval - time.monotonic()))
            self.held_at_probe.append(self.abuser.held())
            latency = self.probe()
            if latency is None:
                self.failures += 1
            else:
                self.latencies.append(latency)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port", type=int)
    parser.add_argument("--idle", type=int, default=2000)
    parser.add_argument("--slowloris", type=int, default=300)
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--warm-up", type=float, default=3)
    parser.add_argument("--probe-interval", type=float, default=0.5)
    parser.add_argument("--probe-timeout", type=float, default=5)
    options = parser.parse_args()

    abuser = Abuser(options.port, options.idle, options.slowloris)
    prober = Prober(options.port, os.environ.get("KELVANE_MCP_BENCH_TOKEN", ""),
                    int(options.seconds / options.probe_interval), options.probe_interval,
                    options.probe_timeout, abuser)
    warm_until = time.monotonic() + options.warm_up
    while time.monotonic() < warm_until:
        abuser.step(time.monotonic())
    prober.start()
    while prober.is_alive():
        abuser.step(time.monotonic())
    abuser.close_all()

    latencies_ms = sorted(latency * 1000 for latency in prober.latencies) or [float("inf")]
    print(f"RESULT probes={prober.count} answered={len(prober.latencies)} "
          f"failed={prober.failures} p50_ms={statistics.median(latencies_ms):.3f} "
          f"max_ms={latencies_ms[-1]:.3f} held_min={min(prober.held_at_probe)} "
          f"held_max={max(prober.held_at_probe)} idle_opened={abuser.opened['idle']} "
          f"idle_closed={abuser.closed_by_server['idle']} "
          f"slowloris_opened={abuser.opened['slowloris']} "
          f"slowloris_closed={abuser.closed_by_server['slowloris']} "
          f"answered_400={abuser.answered_400} connect_failures={abuser.connect_failures}")


if __name__ == "__main__":
    main()
