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
bench_settings

awk -v n="$count" 'BEGIN {
  printf "!CUST\tNAME\tBADDR1\tBADDR2\tBADDR3\tPHONE1\tEMAIL\tNOTE\r\n"
  for (i = 1; i <= n; i++)
    printf "CUST\tCustomer %06d\tCustomer %06d\t%d Main St\tSpringfield, IL 62701\t555-%04d\tc%d@example.com\tA%06d\r\n", i, i, i, i % 10000, i, i
}' > "$home/in/customers.iif"

bench_import "$home/in/customers.iif"

stored=$("$build/src/app/qbhost" dump "$home/bench.qbw" Customer | grep -c '<CustomerRet>' || true)
awk -v t="$seconds" -v n="$count" -v k="$stored" 'BEGIN {
  printf "customers in file: %d, stored: %d, seconds: %.1f, rate: %.0f customers/s\n", n, k, t, k / t
}'
