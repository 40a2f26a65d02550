#!/usr/bin/env python3
"""The INI store against the platform's profile functions, measured in one run under Wine.

Runs inibench.exe (tests/e2e/programs, Windows build) in a fresh Wine prefix: for 1,000 and
10,000 lines it times the store writing and reading a line set file, and WritePrivateProfileStringW
and GetPrivateProfileStringW doing the same one key per call. The profile functions take quadratic
time, so each of their phases stops after --budget seconds; the time of the part done is then a
lower bound of the whole, and so is the speed-up computed from it.

Checks, at 10,000 lines: the store writes and reads at least --min-speedup times faster than the
profile functions, and its own times grow linearly: time(10,000) / time(1,000) at most
--max-growth. Exit code 0 when every check holds, 1 when one fails, 77 when Wine or the program is
missing.

    bench/compare_ini.py [--exe build/windows/tests/e2e/programs/inibench.exe] [--budget 60]
"""

import argparse
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_EXE = ROOT / "build" / "windows" / "tests" / "e2e" / "programs" / "inibench.exe"
COUNTS = (1000, 10000)


def windows_path(path: pathlib.Path) -> str:
    return "Z:" + str(path).replace("/", "\\")


def run_bench(exe: pathlib.Path, budget: float) -> list:
    env = dict(os.environ, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    with tempfile.TemporaryDirectory(prefix="quillo-inibench-") as temp:
        temp_path = pathlib.Path(temp)
        env.setdefault("WINEPREFIX", str(temp_path / "prefix"))
        work = temp_path / "work"
        work.mkdir()
        command = ["wine", str(exe), "bench", windows_path(work), str(budget)]
        command += [str(n) for n in COUNTS]
        # Two budgeted phases per count, the store's runs and Wine's start-up on top.
        timeout = 4 * budget * len(COUNTS) + 300
        try:
            done = subprocess.run(command, env=env, capture_output=True, text=True,
                                  timeout=timeout, check=False)
        finally:
            subprocess.run(["wineserver", "-k"], env=env, capture_output=True, check=False)
    results = []
    for line in done.stdout.splitlines():
        line = line.strip()
        if line.startswith("{"):
            results.append(json.loads(line))
    if done.returncode != 0:
        sys.stderr.write(done.stdout + done.stderr)
        raise SystemExit(f"inibench failed with exit code {done.returncode}")
    return results


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", type=pathlib.Path, default=DEFAULT_EXE)
    parser.add_argument("--budget", type=float, default=60.0,
                        help="seconds for each phase of the profile functions (default 60)")
    parser.add_argument("--min-speedup", type=float, default=50.0)
    parser.add_argument("--max-growth", type=float, default=15.0)
    args = parser.parse_args()

    if shutil.which("wine") is None or not args.exe.is_file():
        print(f"skipped: needs wine and {args.exe} (build the windows preset)")
        return 77

    rows = {row["lines"]: row for row in run_bench(args.exe, args.budget) if "lines" in row}
    if set(rows) != set(COUNTS):
        print(f"inibench reported {sorted(rows)}, expected {list(COUNTS)}")
        return 1

    print(f"{'lines':>6} {'phase':>6} {'store ms':>10} {'profile ms':>12} {'keys done':>16} "
          f"{'speed-up':>10}")
    failures = []
    for n in COUNTS:
        row = rows[n]
        for phase, store_key, profile_key, done_key in (
                ("write", "storeWriteMs", "profileWriteMs", "profileKeysWritten"),
                ("read", "storeReadMs", "profileReadMs", "profileKeysRead")):
            complete = row[done_key] >= row["keys"]
            speedup = row[profile_key] / row[store_key]
            bound = "" if complete else ">="
            print(f"{n:>6} {phase:>6} {row[store_key]:>10.2f} {row[profile_key]:>12.1f} "
                  f"{row[done_key]:>7}/{row['keys']:<8} {bound:>2}{speedup:>8.0f}x")
            if n == COUNTS[-1] and speedup < args.min_speedup:
                failures.append(f"{phase} at {n} lines: {speedup:.1f}x is below "
                                f"{args.min_speedup:.0f}x")

    for phase, key in (("write", "storeWriteMs"), ("read", "storeReadMs")):
        growth = rows[COUNTS[-1]][key] / rows[COUNTS[0]][key]
        print(f"store {phase}: time({COUNTS[-1]}) / time({COUNTS[0]}) = {growth:.1f}")
        if growth > args.max_growth:
            failures.append(f"store {phase} grows {growth:.1f}x from {COUNTS[0]} to "
                            f"{COUNTS[-1]} lines, more than {args.max_growth:.0f}x")

    for failure in failures:
        print("FAILED: " + failure)
    print(f"{4 - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
