#!/bin/sh
# Imports N customers (default 10000) from one IIF file through the command
# line into a fresh stand-in company and prints the rate.
#   tests/listimport/names/bench_customers.sh BUILD_DIR [N]
# BUILD_DIR holds src/app/brindlepost and src/app/qbhost. Runs in a private
# temporary home, removed afterwards.
set -eu
build=$(cd "${1:?usage: bench_customers.sh BUILD_DIR [N]}" && pwd)
count=${2:-10000}
. "$(dirname "$0")/../../../scripts/bench-home.sh"
printf '[frmMain]\r\ncboZeroTaxItem=Out of State\r\nfilText=%s/in/\r\n[]\r\n' "$home" > "$data/Brindlepost.ini"

awk -v n="$count" 'BEGIN {
  printf "!CUST\tNAME\tBADDR1\tBADDR2\tBADDR3\tPHONE1\tEMAIL\tNOTE\r\n"
  for (i = 1; i <= n; i++)
    printf "CUST\tCustomer %06d\tCustomer %06d\t%d Main St\tSpringfield, IL 62701\t555-%04d\tc%d@example.com\tA%06d\r\n", i, i, i, i % 10000, i, i
}' > "$home/in/customers.iif"

start=$(date +%s.%N)
"$build/src/app/brindlepost" "/FILE=$home/in/customers.iif" /CLOSE < /dev/null > /dev/null 2> "$home/stderr.txt" || true
end=$(date +%s.%N)

stored=$("$build/src/app/qbhost" dump "$home/bench.qbw" Customer | grep -c '<CustomerRet>' || true)
awk -v s="$start" -v e="$end" -v n="$count" -v k="$stored" 'BEGIN {
  t = e - s
  printf "customers in file: %d, stored: %d, seconds: %.1f, rate: %.0f customers/s\n", n, k, t, k / t
}'
