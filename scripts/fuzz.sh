#!/usr/bin/env bash
# Fuzzes the request path (fuzz/request_fuzzer.cpp) for MINUTES minutes on one core:
#   scripts/fuzz.sh MINUTES [extra libFuzzer flags]
# Builds build-fuzz/ with clang (ASan + UBSan + libFuzzer) first. The corpus grows in
# build-fuzz/corpus (seeded from fuzz/seeds); crashes are written to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:?usage: scripts/fuzz.sh MINUTES [libFuzzer flags]}"
shift
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DNUVELO_FUZZ=ON -DNUVELO_DESKTOP=OFF -DNUVELO_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz --target request_fuzzer -j 2
mkdir -p build-fuzz/corpus build-fuzz/findings
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  build-fuzz/request_fuzzer build-fuzz/corpus fuzz/seeds \
  -dict=fuzz/request.dict -max_total_time=$((minutes * 60)) -max_len=8192 -timeout=20 \
  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=build-fuzz/findings/ "$@"
