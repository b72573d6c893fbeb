#!/usr/bin/env bash
# Sets everything up, then runs every test suite: C++ (normal and ASan+UBSan builds),
# client unit tests and end-to-end tests of the real binary.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
"$root/scripts/setup.sh"
for suite in scripts/test-*.sh; do
  echo "== $suite"
  "$suite"
done
echo "All tests passed."
