#!/usr/bin/env bash
# The main job on the vendor kit's sample files against a stand-in company:
# create a company, open it in the host, import the list declarations and
# then every transaction sample through the command line, and show what
# landed (a per-type summary of the company's records) and the error logs.
# Records whose importer is not connected yet are reported and counted.
set -euo pipefail
build=${1:-build/release}
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$build/src/app"
[[ "$bin" = /* ]] || bin="$root/$bin"
for prog in brindlepost qbhost; do
  [[ -x "$bin/$prog" ]] || { echo "demo: $bin/$prog is not built" >&2; exit 2; }
done

samples="$root/../shared/samples/vendor-kit"
[[ -d "$samples" ]] || samples="$root/samples"
lists="Import_First_-_List_Declarations_Not_Version_Specific.iif"
# Every transaction sample of the kit; payments are imported by the payments.
transactions=(
  2007_Invoice_With_Sales_Tax_Preferenceon.iif Invoice_Sales_Tax_Preferenceoff.iif
  2007_Estimate_With_Sales_Tax_Preferenceon.iif Estimate_Sales_Tax_Preferenceoff.iif
  Cash_Sale_With_Sales_Tax_Preferenceon.iif Cash_Sale_Sales_Taxpreferenceoff.iif
  2007_Credit_Memo_With_Sales_Tax_Preferenceon.iif Credit_Memo_Sales_Tax_Preferenceoff.iif
  Bill.iif Bill_Refund_Bill_Credit.iif 2007_Item_Receipt.iif 2007_Purchase_Order.iif
  2007_Check_Write_Check_Item__Expense.iif 2007_Deposit_Income.iif Deposit_Equity.iif
  2007_General_Journal_Entry.iif 2007_Transfer.iif 2007_Statement_Charge.iif
)

# A private home: the demo never touches the user's own settings or files.
work=$(mktemp -d "${TMPDIR:-/tmp}/brindlepost-demo-XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config"
data="$XDG_DATA_HOME/Morvil/Brindlepost"
mkdir -p "$HOME" "$data" "$work/in"

company="$work/Demo Company.qbw"
"$bin/qbhost" new "$company" --company "Demo Company"
"$bin/qbhost" open "$company"

# Settings: files are renamed to .DONE after their import; transactions are
# logged with their " OK " line; the zero-rate tax item "Out of State" (made
# below) is the one the settings choose.
printf '[frmMain]\r\nfilText=%s/\r\noptDispRenameFileDone=True\r\ncboZeroTaxItem=Out of State\r\nchkLogTransactions=1\r\n[]\r\n' \
  "$work/in" > "$data/Brindlepost.ini"

run() {  # run FILE: one command-line import and its error log
  local f=$1
  cp "$samples/$f" "$work/in/$f"
  rm -f "$data"/*Err.Log
  echo
  echo "=== brindlepost /FILE=$f /CLOSE"
  set +e
  "$bin/brindlepost" "/FILE=$work/in/$f" /CLOSE < /dev/null 2> "$work/stderr.txt"
  status=$?
  set -e
  echo "exit status: $status"
  echo "--- its error log"
  cat "$data"/*Err.Log 2>/dev/null | tr -d '\r' || true
  grep -h "Complete File =" "$data"/*Err.Log 2>/dev/null | tr -d '\r' >> "$work/summaries.txt" || true
}

[[ -f "$samples/$lists" ]] && run "$lists"

# The kit's items (their list section is imported by the item import) and
# the zero-rate tax item, added straight to the company.
cat > "$work/items.xml" <<'XML'
<?xml version="1.0"?>
<?qbxml version="13.0"?>
<QBXML><QBXMLMsgsRq onError="continueOnError">
<ItemServiceAddRq><ItemServiceAdd><Name>Sales Item</Name><SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef><SalesOrPurchase><Price>5.00</Price><AccountRef><FullName>Income Account</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>
<ItemServiceAddRq><ItemServiceAdd><Name>Item</Name><SalesOrPurchase><AccountRef><FullName>Income Account</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>
<ItemServiceAddRq><ItemServiceAdd><Name>PO Item</Name><SalesOrPurchase><AccountRef><FullName>Expense Account</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>
<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>Sales Tax</Name><TaxRate>5</TaxRate><TaxVendorRef><FullName>TaxAgencyVendor</FullName></TaxVendorRef></ItemSalesTaxAdd></ItemSalesTaxAddRq>
<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>Out of State</Name><TaxRate>0</TaxRate></ItemSalesTaxAdd></ItemSalesTaxAddRq>
</QBXMLMsgsRq></QBXML>
XML
"$bin/qbhost" do "$company" "$work/items.xml" > /dev/null

for f in "${transactions[@]}"; do
  [[ -f "$samples/$f" ]] && run "$f"
done

echo
echo "=== input folder after the runs (disposition: rename to .DONE)"
ls -1 "$work/in"

echo
echo "=== summary lines"
cat "$work/summaries.txt" 2>/dev/null || true

echo
echo "=== what the company holds (records per type)"
"$bin/qbhost" dump "$company" | grep -o '^<[A-Za-z]*Ret>' | sort | uniq -c | sed 's/[<>]//g'

echo
echo "=== transactions (type, reference, name, total)"
"$bin/qbhost" dump "$company" |
  grep -E '^<(Invoice|Estimate|SalesReceipt|CreditMemo|Bill|VendorCredit|ItemReceipt|PurchaseOrder|Check|Deposit|JournalEntry|CreditCardCharge|SalesOrder)Ret>' |
  sed -E 's#^<([A-Za-z]+)Ret>.*#&\t\1#' |
  while IFS=$'\t' read -r rec type; do
    ref=$(grep -o '<RefNumber>[^<]*' <<< "$rec" | head -1 | cut -d'>' -f2 || true)
    name=$(grep -oE '<(CustomerRef|VendorRef|PayeeEntityRef)><ListID>[^<]*</ListID><FullName>[^<]*' <<< "$rec" | head -1 | sed 's#.*<FullName>##' || true)
    total=$(grep -oE '<(TotalAmount|Amount|Subtotal|DepositTotal)>[^<]*' <<< "$rec" | head -1 | cut -d'>' -f2 || true)
    printf '%-16s ref=%-6s name=%-20s total=%s\n' "$type" "${ref:--}" "${name:--}" "${total:--}"
  done
