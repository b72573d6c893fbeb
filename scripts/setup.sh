#!/usr/bin/env bash
# Installs what the project needs on a fresh Debian 12 / Ubuntu machine and builds it.
# Safe to run again: it installs only what is missing and rebuilds incrementally.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

mapfile -t wanted < <(grep -vE '^\s*(#|$)' scripts/apt-packages.txt)
# Node.js may already come from elsewhere (nodesource, nvm): its packages count as present then.
has_node=false
if command -v node >/dev/null && command -v npm >/dev/null; then has_node=true; fi
missing=()
for pkg in "${wanted[@]}"; do
  if $has_node && { [ "$pkg" = nodejs ] || [ "$pkg" = npm ]; }; then continue; fi
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Client packages (the UI bundle is compiled into the binary).
for dir in ui e2e; do
  if [ -f "$dir/package-lock.json" ]; then
    stamp="$dir/node_modules/.lock-stamp"
    if [ ! -f "$stamp" ] || ! cmp -s "$dir/package-lock.json" "$stamp"; then
      (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
      cp "$dir/package-lock.json" "$stamp"
    fi
  fi
done

# The UI bundle (ui/dist) is compiled into the binary: rebuild it when it is missing or older
# than any of its sources.
if [ -f ui/package.json ]; then
  ui_sources=(ui/index.html ui/package-lock.json ui/vite.config.ts ui/tsconfig.json ui/core ui/modules ui/i18n ui/styles ui/public ui/scripts)
  if [ ! -f ui/dist/index.html ] || [ -n "$(find "${ui_sources[@]}" -newer ui/dist/index.html -print -quit 2>/dev/null)" ]; then
    (cd ui && npm run build --silent)
  fi
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build build
