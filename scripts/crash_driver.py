#!/usr/bin/env python3
"""Kills the headless service with SIGKILL at random moments and checks what survives.

One workspace is signed up once (remembered). Each round starts `nuvelo-hr --headless`, resumes
the remembered sign-in, then pipes in a stream of changes (workspace store entries and new
employees, each with a unique name) without waiting for replies, and kills the process after a
random delay, sometimes before it has even opened the database. After every kill the database
is opened on its own and must pass `PRAGMA integrity_check` and `PRAGMA foreign_key_check`, and
every change whose reply envelope was read back in full with "ok": true must be there.

Python 3 standard library only. Exit status 0 when every round passed.
"""

import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

PASSWORD = "crash-test-pass"


def request_line(method, payload, window="main"):
    return json.dumps({"window": window, "method": method, "payload": payload}) + "\n"


def run_once(binary, data_dir, lines):
    """Runs the binary to completion on `lines` and returns the parsed envelopes."""
    proc = subprocess.run(
        [binary, "--headless", "--data-dir", data_dir],
        input="".join(lines),
        capture_output=True,
        text=True,
        timeout=120,
        check=False,
    )
    if proc.returncode != 0:
        raise RuntimeError(f"headless run failed ({proc.returncode}): {proc.stderr.strip()}")
    return [json.loads(line) for line in proc.stdout.splitlines()]


def change_for(seq):
    """The seq-th change of the stream and how to find it in the database afterwards."""
    if seq % 3 == 2:
        email = f"crash{seq}@example.com"
        payload = {
            "firstName": f"Crash{seq}",
            "lastName": "Test",
            "email": email,
            "phone": "",
            "department": "Reliability",
            "title": "Tester",
            "location": "Lab",
            "type": "Full-time",
            "status": "Active",
            "hireDate": "2025-01-01",
        }
        return "saveEmployee", payload, ("SELECT count(*) FROM employees WHERE email=?", email)
    key = f"crash-{seq}"
    payload = {"key": key, "data": json.dumps({"seq": seq})}
    return "saveStore", payload, ("SELECT count(*) FROM workspace_store WHERE key=?", key)


def check_database(path, acknowledged):
    """Integrity, references and every acknowledged change; returns a list of problems."""
    problems = []
    db = sqlite3.connect(path)
    try:
        integrity = [row[0] for row in db.execute("PRAGMA integrity_check")]
        if integrity != ["ok"]:
            problems.append(f"integrity_check: {integrity[:5]}")
        broken = db.execute("PRAGMA foreign_key_check").fetchall()
        if broken:
            problems.append(f"foreign_key_check: {broken[:5]}")
        for seq, (sql, arg) in acknowledged.items():
            if db.execute(sql, (arg,)).fetchone()[0] != 1:
                problems.append(f"acknowledged change {seq} is missing")
    finally:
        db.close()
    return problems


class Round:
    """One start of the binary, fed changes until it is killed."""

    def __init__(self, binary, data_dir, token, first_seq, count, kill_after):
        self.lines = [request_line("resumeSession", {"token": token})]
        self.changes = {}
        for seq in range(first_seq, first_seq + count):
            method, payload, probe = change_for(seq)
            self.lines.append(request_line(method, payload, random.choice(["main", "kiosk"])))
            self.changes[len(self.lines) - 1] = (seq, probe)
        self.proc = subprocess.Popen(
            [binary, "--headless", "--data-dir", data_dir],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
        )
        self.kill_after = kill_after
        self.replies = []

    def _feed(self):
        try:
            for line in self.lines:
                self.proc.stdin.write(line.encode())
                self.proc.stdin.flush()
            self.proc.stdin.close()
        except (BrokenPipeError, OSError):
            pass

    def run(self):
        writer = threading.Thread(target=self._feed, daemon=True)
        killer = threading.Timer(self.kill_after, self.proc.send_signal, (signal.SIGKILL,))
        writer.start()
        killer.start()
        pending = b""
        while True:
            chunk = self.proc.stdout.read1(65536)
            if not chunk:
                break
            pending += chunk
            *complete, pending = pending.split(b"\n")
            self.replies.extend(complete)
        killer.cancel()
        killed = self.proc.wait() == -signal.SIGKILL
        if not killed:
            self.proc.kill()
        writer.join(timeout=5)
        return killed

    def acknowledged(self):
        """Changes whose whole envelope came back with "ok": true."""
        out = {}
        for index, raw in enumerate(self.replies):
            envelope = json.loads(raw)
            if index == 0 and not envelope.get("ok"):
                raise RuntimeError(f"resumeSession failed: {envelope}")
            if index in self.changes and envelope.get("ok"):
                seq, probe = self.changes[index]
                out[seq] = probe
            elif index in self.changes:
                raise RuntimeError(f"change {self.changes[index][0]} refused: {envelope}")
        return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default="build/nuvelo-hr")
    parser.add_argument("--kills", type=int, default=60)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--max-delay", type=float, default=0.6,
                        help="longest time in seconds before the kill")
    parser.add_argument("--keep", action="store_true", help="keep the data directory")
    args = parser.parse_args()

    seed = args.seed if args.seed is not None else int(time.time())
    random.seed(seed)
    binary = os.path.abspath(args.binary)
    data_dir = tempfile.mkdtemp(prefix="nuvelo-crash-")
    db_path = os.path.join(data_dir, "nuvelo-human-resource.db")
    print(f"crash test: seed {seed}, {args.kills} kills, data directory {data_dir}", flush=True)

    signup = {"name": "Crash Admin", "email": "admin@example.com", "company": "Crash Test Ltd",
              "password": PASSWORD}
    first = run_once(binary, data_dir, [request_line("signup", signup)])
    if not first or not first[0].get("ok"):
        raise SystemExit(f"signup failed: {first}")
    token = first[0]["data"]["sessionToken"]

    acknowledged = {}
    kills = 0
    rounds = 0
    seq = 0
    failures = []
    while kills < args.kills:
        count = random.randint(1, 40)
        one = Round(binary, data_dir, token, seq, count, random.uniform(0, args.max_delay))
        seq += count
        rounds += 1
        killed = one.run()
        kills += killed
        acknowledged.update(one.acknowledged())
        problems = check_database(db_path, acknowledged)
        if problems:
            failures.append((rounds, problems))
            print(f"round {rounds}: {'; '.join(problems)}", flush=True)
            break
        if rounds % 10 == 0:
            print(f"  {rounds} rounds, {kills} kills, {len(acknowledged)} changes acknowledged",
                  flush=True)

    # The program itself must still open the workspace and serve it.
    final = run_once(binary, data_dir, [request_line("resumeSession", {"token": token})])
    if not final or not final[0].get("ok"):
        failures.append(("reopen", [f"resumeSession after the last kill: {final}"]))

    print(f"crash test: {kills} kills in {rounds} rounds, {seq} changes sent, "
          f"{len(acknowledged)} acknowledged and all present; "
          f"{'FAILED' if failures else 'integrity ok after every kill'}", flush=True)
    if failures or args.keep:
        print(f"data directory kept: {data_dir}")
    else:
        shutil.rmtree(data_dir, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
