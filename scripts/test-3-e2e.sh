#!/usr/bin/env bash
# End-to-end tests: the real build/nuvelo-hr, offscreen, driven over the DevTools protocol by
# playwright-core (e2e/). Needs the build and `npm ci` in e2e/ (scripts/setup.sh does both).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/e2e"
if [ ! -d node_modules ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
npm test
