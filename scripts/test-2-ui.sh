#!/usr/bin/env bash
# Client unit tests (vitest, jsdom): schemas, amounts, stores, localization and screens.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/ui"
[ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error
npm test
