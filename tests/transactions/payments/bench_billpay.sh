#!/bin/sh
# Pays N open bills (default 1000) with N BILLPMT blocks by reference from
# one IIF file through the command line, against a fresh stand-in company,
# and prints the rate.
#   tests/transactions/payments/bench_billpay.sh BUILD_DIR [N]
# BUILD_DIR holds src/app/brindlepost and src/app/qbhost. Runs in a private
# temporary home, removed afterwards.
set -eu
build=$(cd "${1:?usage: bench_billpay.sh BUILD_DIR [N]}" && pwd)
count=${2:-1000}
. "$(dirname "$0")/../../../scripts/bench-home.sh"
bench_settings

awk -v n="$count" 'BEGIN {
  printf "<?xml version=\"1.0\"?>\n<?qbxml version=\"13.0\"?>\n<QBXML><QBXMLMsgsRq onError=\"continueOnError\">"
  printf "<AccountAddRq><AccountAdd><Name>Expenses</Name><AccountType>Expense</AccountType></AccountAdd></AccountAddRq>"
  printf "<AccountAddRq><AccountAdd><Name>Checking</Name><AccountType>Bank</AccountType></AccountAdd></AccountAddRq>"
  for (v = 1; v <= 10; v++) printf "<VendorAddRq><VendorAdd><Name>Vendor %02d</Name></VendorAdd></VendorAddRq>", v
  for (i = 1; i <= n; i++)
    printf "<BillAddRq><BillAdd><VendorRef><FullName>Vendor %02d</FullName></VendorRef><TxnDate>2026-07-01</TxnDate><RefNumber>B%05d</RefNumber><ExpenseLineAdd><AccountRef><FullName>Expenses</FullName></AccountRef><Amount>%d.00</Amount></ExpenseLineAdd></BillAdd></BillAddRq>", i % 10 + 1, i, 100 + i % 50
  printf "</QBXMLMsgsRq></QBXML>\n"
}' > "$home/seed.xml"
"$build/src/app/qbhost" do "$home/bench.qbw" "$home/seed.xml" > /dev/null

awk -v n="$count" 'BEGIN {
  printf "!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\r\n!SPL\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\r\n!ENDTRNS\r\n"
  for (i = 1; i <= n; i++) {
    printf "TRNS\tBILLPMT\t8/2/2026\tChecking\tVendor %02d\t-%d.00\tC%05d\r\n", i % 10 + 1, 100 + i % 50, i
    printf "SPL\tBILLPMT\t8/2/2026\tAccounts Payable\tVendor %02d\t%d.00\tB%05d\r\nENDTRNS\r\n", i % 10 + 1, 100 + i % 50, i
  }
}' > "$home/in/billpmt.iif"

bench_import "$home/in/billpmt.iif"

paid=$("$build/src/app/qbhost" dump "$home/bench.qbw" BillPaymentCheck | grep -c '<BillPaymentCheckRet>' || true)
awk -v t="$seconds" -v n="$count" -v k="$paid" 'BEGIN {
  printf "blocks in file: %d, bill payments stored: %d, seconds: %.1f, rate: %.1f blocks/s\n", n, k, t, k / t
}'
