#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build, one after the other.
#   fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
# Each target starts from its seed corpus (BUILD_DIR/corpus/TARGET) and keeps
# what it finds new in BUILD_DIR/fuzz-work/TARGET; a crash leaves its input in
# BUILD_DIR/fuzz-findings/ and makes the script fail. An input that runs too
# long counts as a crash: in a short run (a minute or less per target, as in
# CI) 1 second, which no input comes near unless something hangs; in a longer
# run VARNEL_FUZZ_TIMEOUT seconds (default 20). The clock is the wall clock,
# so allow more on a machine that is busy elsewhere.
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
build=$(cd "$1" && pwd); seconds=$2; shift 2
if [ "$seconds" -le 60 ]; then timeout=1; else timeout=${VARNEL_FUZZ_TIMEOUT:-20}; fi
if [ $# -eq 0 ]; then mapfile -t targets < "$build/fuzz-targets.txt"; else targets=("$@"); fi

# Leaks inside system libraries are the ones the tests leave out too.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")/.." && pwd)/tests/lsan.supp"
mkdir -p "$build/fuzz-findings"
status=0
for t in "${targets[@]}"; do
  [ -n "$t" ] || continue
  mkdir -p "$build/fuzz-work/$t"
  log="$build/fuzz-work/$t.log"
  # Every input is small; a slow or huge one is a finding too.
  if (cd "$build/fuzz-findings" &&
      "$build/bin/${t}_fuzzer" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2560 -max_len=200000 \
        -print_final_stats=1 "$build/fuzz-work/$t" "$build/corpus/$t" > "$log" 2>&1); then
    echo "fuzz $t: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "fuzz $t: FINDING (see $log)"
    tail -n 40 "$log"
    status=1
  fi
done
exit $status
