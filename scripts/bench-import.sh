#!/usr/bin/env bash
# Import benchmark: 10,000 five-line invoices through the command line into a
# fresh stand-in company, with the default debug level. Prints invoices per
# second and the peak memory against the limit of twice the file size plus
# 64 MB. Usage: scripts/bench-import.sh [build folder] [invoice count]
set -euo pipefail
build=${1:-build/release}
count=${2:-10000}
root=$(cd "$(dirname "$0")/.." && pwd)
[[ "$build" = /* ]] || build="$root/$build"
bin="$build/src/app"
for prog in brindlepost qbhost; do
  [[ -x "$bin/$prog" ]] || { echo "bench-import: $bin/$prog is not built" >&2; exit 2; }
done
command -v /usr/bin/time > /dev/null || { echo "bench-import: /usr/bin/time is missing (apt-get install time)" >&2; exit 2; }

source "$root/scripts/bench-home.sh"
company="$home/bench.qbw"
cat > "$home/lists.xml" <<'XML'
<?xml version="1.0"?>
<?qbxml version="13.0"?>
<QBXML><QBXMLMsgsRq onError="continueOnError">
<AccountAddRq><AccountAdd><Name>Income Account</Name><AccountType>Income</AccountType></AccountAdd></AccountAddRq>
<CustomerAddRq><CustomerAdd><Name>Customer</Name></CustomerAdd></CustomerAddRq>
<ItemServiceAddRq><ItemServiceAdd><Name>Sales Item</Name><SalesOrPurchase><AccountRef><FullName>Income Account</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>
<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>Out of State</Name><TaxRate>0</TaxRate></ItemSalesTaxAdd></ItemSalesTaxAddRq>
</QBXMLMsgsRq></QBXML>
XML
"$bin/qbhost" do "$company" "$home/lists.xml" > /dev/null
# BENCH_DUPCHECK=1 turns the invoice duplicate-number check on (Error).
dup=()
[[ "${BENCH_DUPCHECK:-0}" = 1 ]] && dup=(optDupReceivablesErr=True optDupReceivablesNone=False)
bench_settings "${dup[@]}"

file="$home/in/invoices.iif"
awk -v n="$count" 'BEGIN {
  printf "!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\r\n"
  printf "!SPL\tTRNSTYPE\tDATE\tACCNT\tAMOUNT\tPRICE\tQNTY\tINVITEM\tTAXABLE\r\n"
  printf "!ENDTRNS\r\n"
  for (i = 1; i <= n; i++) {
    printf "TRNS\tINVOICE\t8/2/2026\tAccounts Receivable\tCustomer\t50.00\tB%d\r\n", i
    for (l = 1; l <= 5; l++) printf "SPL\tINVOICE\t8/2/2026\tIncome Account\t-10.00\t5\t-2\tSales Item\tN\r\n"
    printf "ENDTRNS\r\n"
  }
}' > "$file"
size=$(stat -c %s "$file")

/usr/bin/time -f '%e %M' -o "$home/time.txt" "$bin/brindlepost" "/FILE=$file" /CLOSE < /dev/null 2> "$home/stderr.txt" || true
read -r seconds peak_kb < "$home/time.txt"
held=$("$bin/qbhost" dump "$company" | grep -c '^<InvoiceRet>' || true)
limit_kb=$(( (2 * size) / 1024 + 64 * 1024 ))
awk -v n="$held" -v s="$seconds" -v m="$peak_kb" -v l="$limit_kb" -v f="$size" 'BEGIN {
  rate = (s > 0) ? n / s : 0
  printf "invoices imported: %d in %.2f s = %.0f invoices/s (goal >= 5000)\n", n, s, rate
  printf "peak memory: %.1f MB; limit 2 x file (%.1f MB) + 64 MB = %.1f MB: %s\n", m / 1024, f / 1048576, l / 1024,
         (m <= l) ? "within" : "OVER"
}'
