#!/usr/bin/env bash
# Cost of the invoice duplicate-number check: the import benchmark
# (bench-import.sh, 10,000 invoices by default) run with the check off and
# then on (Error), each into a fresh company whose numbers are all new, so
# every invoice is looked up and imported. Prints both reports, both rates
# and the ratio on / off (the share of the unchecked rate that the check keeps).
# Usage: scripts/bench-dupcheck.sh [build folder] [invoice count]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# One import run with BENCH_DUPCHECK=$1; its report goes to standard output,
# its rate (invoices per second) into the variable named $2.
measure() {
  local report value
  report=$(BENCH_DUPCHECK=$1 "$here/bench-import.sh" "${@:3}")
  printf '%s\n' "$report"
  value=$(sed -n 's/.*= *\([0-9][0-9.]*\) invoices\/s.*/\1/p' <<< "$report" | head -n 1)
  if [[ -z "$value" || "$value" == 0 ]]; then
    echo "bench-dupcheck: no rate in the import benchmark's report (check=$1)" >&2
    exit 1
  fi
  printf -v "$2" '%s' "$value"
}

echo "== duplicate-number check off"
measure 0 off "$@"
echo "== duplicate-number check on (invoices: Error)"
measure 1 on "$@"
awk -v off="$off" -v on="$on" 'BEGIN {
  printf "check off: %.0f invoices/s; check on: %.0f invoices/s; ratio on/off = %.2f (goal >= 0.80)\n", off, on, on / off
}'
