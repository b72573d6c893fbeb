#!/usr/bin/env bash
# Sets everything up, then starts the application.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
exec "$root/build/nuvelo-hr" "$@"
