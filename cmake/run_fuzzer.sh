#!/usr/bin/env bash
# Runs one fuzz target for VDK_FUZZ_SECONDS_EACH seconds (default 20) over its corpus folders.
#   run_fuzzer.sh TARGET [-max_len=N] CORPUS [SEEDS]
set -euo pipefail
target=$1
shift
exec "$target" -max_total_time="${VDK_FUZZ_SECONDS_EACH:-20}" -rss_limit_mb=2048 -timeout=10 \
  -print_final_stats=0 "$@"
