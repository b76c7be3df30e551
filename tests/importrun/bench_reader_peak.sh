#!/usr/bin/env bash
# Peak memory of `brindlepost` reading a large generated file (about 66 MB,
# the shape of bench_reader's file): a command-line run into a fresh
# stand-in company, its rows passed over by the dispatcher ("HDR" rows, the
# file producer's line) so that the run measures the reading, splitting and
# mapping and not the host. Prints the peak resident size (/usr/bin/time
# %M) against the limit of twice the file size plus 64 MB.
# Usage: tests/importrun/bench_reader_peak.sh [build folder] [file MB]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build/release}
[[ "$build" = /* ]] || build="$root/$build"
megabytes=${2:-66}
for prog in brindlepost qbhost; do
  [[ -x "$build/src/app/$prog" ]] || { echo "bench_reader_peak: $build/src/app/$prog is not built" >&2; exit 2; }
done
command -v /usr/bin/time > /dev/null || { echo "bench_reader_peak: /usr/bin/time is missing" >&2; exit 2; }
source "$root/scripts/bench-home.sh"
printf '[frmMain]\r\nfilText=%s/\r\n[]\r\n' "$home/in" > "$data/Brindlepost.ini"

file="$home/in/large.iif"
awk -v limit=$((megabytes * 1000000)) 'BEGIN {
  head = "!HDR\tPROD\tVER\tREL\tIIFVER\tDATE\tTIME\tACCNTNT\tSPLITTIME\tMEMO\tCLEAR\tTOPRINT\tADDR1\tADDR2\r\n"
  printf "%s", head
  size = length(head)
  for (n = 0; size < limit; n++) {
    line = sprintf("HDR\tQuickBooks Pro\tVersion %d\tRelease R1P\t1\t7/16/2024\t%d\tN\t0\tGenerated row memo text\tN\tY\t12 High Street\tSpringfield\r\n", n, n)
    printf "%s", line
    size += length(line)
  }
}' > "$file"
size=$(stat -c %s "$file")

/usr/bin/time -f '%e %M' -o "$home/time.txt" "$build/src/app/brindlepost" "/FILE=$file" /CLOSE < /dev/null \
  > /dev/null 2> "$home/stderr.txt" || true
# /usr/bin/time puts "Command exited with non-zero status N" first when so.
read -r seconds peak_kb < <(tail -n 1 "$home/time.txt")
records=$(grep -o 'records in file = [0-9]*' "$data"/*Err.Log 2> /dev/null | tail -n 1 || true)
limit_kb=$(( (2 * size) / 1024 + 64 * 1024 ))
awk -v r="${records:-no summary}" -v s="$seconds" -v m="$peak_kb" -v l="$limit_kb" -v f="$size" 'BEGIN {
  printf "file %.1f MB read in %.2f s (%s); peak memory %.1f MB; limit 2 x file + 64 MB = %.1f MB: %s\n",
         f / 1048576, s, r, m / 1024, l / 1024, (m <= l) ? "within" : "OVER"
}'
