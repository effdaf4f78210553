#!/usr/bin/env bash
# Runs one fuzz target for VDK_FUZZ_SECONDS_EACH seconds (default 20) over its corpus folders and
# prints its rate, "fuzz rate: NAME N exec/s" (also appended to the file VDK_FUZZ_RATES names,
# when set, for the fuzz stage's summary).
#   run_fuzzer.sh TARGET [-max_len=N] CORPUS [SEEDS]
# Allocation stacks are not recorded (ASan's malloc_context_size=0): they cost a quarter of a
# small input's time, and a finding is reproduced from its crash file with full stacks.
# A feature counts as abundant after 16 inputs rather than 255: until then libFuzzer keeps every
# feature in its list of rare ones and searches it for each feature of each input, which cost
# two thirds of a slow target's time in a short run (the list is trimmed to the 100 rarest
# once the most frequent of them passes the threshold). Which inputs are mutated more often
# changes a little; what the targets reach does not.
set -uo pipefail
target=$1
shift
name=$(basename "$target")
export ASAN_OPTIONS="malloc_context_size=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$target" -max_total_time="${VDK_FUZZ_SECONDS_EACH:-20}" -rss_limit_mb=2048 -timeout=10 \
  -entropic_feature_frequency_threshold=16 -print_final_stats=1 "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
line="fuzz rate: $name ${rate:-?} exec/s"
echo "$line"
if [ -n "${VDK_FUZZ_RATES:-}" ]; then echo "$line" >>"$VDK_FUZZ_RATES"; fi
exit "$status"
