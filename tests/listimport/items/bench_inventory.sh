#!/bin/sh
# Imports N inventory items with quantities (default 10000) from one IIF file
# through the command line into a fresh stand-in company and prints the rate.
#   tests/listimport/items/bench_inventory.sh BUILD_DIR [N]
# BUILD_DIR holds src/app/brindlepost and src/app/qbhost. Runs in a private
# temporary home, removed afterwards.
set -eu
build=$(cd "${1:?usage: bench_inventory.sh BUILD_DIR [N]}" && pwd)
count=${2:-10000}
. "$(dirname "$0")/../../../scripts/bench-home.sh"
bench_settings

awk -v n="$count" 'BEGIN {
  printf "!INVITEM\tNAME\tINVITEMTYPE\tDESC\tPURCHASEDESC\tACCNT\tASSETACCNT\tCOGSACCNT\tQNTY\tPRICE\tCOST\tTAXABLE\r\n"
  for (i = 1; i <= n; i++)
    printf "INVITEM\tPart %06d\tINVENTORY\tPart %06d\tBought part %d\tSales\tInventory Asset\tCost of Goods Sold\t%d\t%d.99\t%d.25\tY\r\n", i, i, i, i % 500 + 1, i % 90 + 5, i % 40 + 1
}' > "$home/in/inventory.iif"

bench_import "$home/in/inventory.iif"

dump=$("$build/src/app/qbhost" dump "$home/bench.qbw" ItemInventory)
stored=$(printf '%s\n' "$dump" | grep -c '<ItemInventoryRet>' || true)
withqty=$(printf '%s\n' "$dump" | grep -c '<QuantityOnHand>[1-9]' || true)
awk -v t="$seconds" -v n="$count" -v k="$stored" -v q="$withqty" 'BEGIN {
  printf "inventory items in file: %d, stored: %d, with quantity: %d, seconds: %.1f, rate: %.0f items/s\n", n, k, q, t, k / t
}'
