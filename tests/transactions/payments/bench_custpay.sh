#!/bin/sh
# Customer payments through the command line: N PAYMENT blocks (default 1000)
# applied by reference against N open invoices, then the same file with the
# default "Auto" apply mode against a fresh copy of the company. Prints both
# rates and their ratio.
#   tests/transactions/payments/bench_custpay.sh BUILD_DIR [N]
# BUILD_DIR holds src/app/brindlepost and src/app/qbhost. Runs in a private
# temporary home, removed afterwards.
set -eu
build=$(cd "${1:?usage: bench_custpay.sh BUILD_DIR [N]}" && pwd)
count=${2:-1000}
. "$(dirname "$0")/../../../scripts/bench-home.sh"

# The company: accounts, an item, ten customers and N open invoices.
awk -v n="$count" 'BEGIN {
  printf "<?xml version=\"1.0\"?>\n<?qbxml version=\"13.0\"?>\n<QBXML><QBXMLMsgsRq onError=\"continueOnError\">"
  printf "<AccountAddRq><AccountAdd><Name>Undeposited Funds</Name><AccountType>OtherCurrentAsset</AccountType></AccountAdd></AccountAddRq>"
  printf "<AccountAddRq><AccountAdd><Name>Income Account</Name><AccountType>Income</AccountType></AccountAdd></AccountAddRq>"
  printf "<ItemServiceAddRq><ItemServiceAdd><Name>Item</Name><SalesOrPurchase><AccountRef><FullName>Income Account</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>"
  for (c = 0; c < 10; c++) printf "<CustomerAddRq><CustomerAdd><Name>Cust %d</Name></CustomerAdd></CustomerAddRq>", c
  for (i = 1; i <= n; i++)
    printf "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Cust %d</FullName></CustomerRef><TxnDate>2026-08-01</TxnDate><RefNumber>%d</RefNumber><InvoiceLineAdd><ItemRef><FullName>Item</FullName></ItemRef><Amount>%d.00</Amount></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>", i % 10, 10000 + i, i % 90 + 10
  printf "</QBXMLMsgsRq></QBXML>\n"
}' > "$home/seed.xml"

awk -v n="$count" 'BEGIN {
  printf "!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\r\n!SPL\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\tMEMO\r\n!ENDTRNS\r\n"
  for (i = 1; i <= n; i++) {
    printf "TRNS\tPAYMENT\t8/10/2026\tUndeposited Funds\tCust %d\t%d.00\tCK%d\r\n", i % 10, i % 90 + 10, i
    printf "SPL\tPAYMENT\t8/10/2026\tAccounts Receivable\tCust %d\t-%d.00\t\t%d\r\nENDTRNS\r\n", i % 10, i % 90 + 10, 10000 + i
  }
}' > "$home/payments.iif"

# run MODE SETTING...: a fresh company, the mode's settings, the import;
# prints blocks/s.
run() {
  mode=$1
  shift
  co="$home/$mode.qbw"
  "$build/src/app/qbhost" new "$co" --company "Bench $mode" > /dev/null
  "$build/src/app/qbhost" do "$co" "$home/seed.xml" > /dev/null
  "$build/src/app/qbhost" open "$co" > /dev/null
  bench_settings "$@"
  cp "$home/payments.iif" "$home/in/$mode.iif"
  bench_import "$home/in/$mode.iif"
  dump=$("$build/src/app/qbhost" dump "$co")
  paid=$(printf '%s\n' "$dump" | grep -o '<IsPaid>true</IsPaid>' | wc -l)
  payments=$(printf '%s\n' "$dump" | grep -o '<ReceivePaymentRet>' | wc -l)
  awk -v t="$seconds" -v n="$count" -v p="$payments" -v k="$paid" -v m="$mode" 'BEGIN {
    printf "%s: blocks %d, payments stored %d, invoices paid %d, seconds %.1f, rate %.1f blocks/s\n", m, n, p, k, t, p / t
  }' >&2
  awk -v t="$seconds" -v p="$payments" 'BEGIN { printf "%.3f", p / t }'
}

ref=$(run by-reference optRPApplyByTrans=True optRPApplyAuto=False)
auto=$(run auto optRPApplyAuto=True optRPApplyByTrans=False)
awk -v r="$ref" -v a="$auto" 'BEGIN { printf "by reference %.1f blocks/s, Auto %.1f blocks/s, ratio Auto/by reference %.2f\n", r, a, a / r }'
