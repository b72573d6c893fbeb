#!/usr/bin/env bash
# Crash test: kills `nuvelo-hr --headless` with SIGKILL at random moments while it writes, then
# checks the database after every kill (see scripts/crash_driver.py). Not part of the test
# command; run it on its own:
#   scripts/crash-test.sh [--kills N] [--seed S] [--binary PATH] [--keep]
set -euo pipefail
cd "$(dirname "$0")/.."
binary=build/nuvelo-hr
for ((i = 1; i <= $#; i++)); do
  if [[ "${!i}" == "--binary" ]]; then j=$((i + 1)); binary="${!j}"; fi
done
if [[ ! -x "$binary" ]]; then
  echo "crash test: $binary is missing; build it first:" >&2
  echo "  cmake -S . -B build -G Ninja -DNUVELO_DESKTOP=OFF && cmake --build build --target nuvelo-hr" >&2
  exit 2
fi
exec python3 scripts/crash_driver.py --binary "$binary" "$@"
