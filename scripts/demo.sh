#!/usr/bin/env bash
# The main job on real sample files against a stand-in company: create a
# company, open it in the host, import samples through the command line,
# then show the run's summary, its error log and what the company holds.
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
files=(2007_Invoice_With_Sales_Tax_Preferenceon.iif Bill.iif 2007_General_Journal_Entry.iif)

# A private home: the demo never touches the user's own settings or files.
work=$(mktemp -d "${TMPDIR:-/tmp}/brindlepost-demo-XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config"
data="$XDG_DATA_HOME/Morvil/Brindlepost"
mkdir -p "$HOME" "$data" "$work/in"

company="$work/Demo Company.qbw"
"$bin/qbhost" new "$company" --company "Demo Company"
"$bin/qbhost" open "$company"

# Settings: files are renamed to .DONE after their import; the zero-rate
# tax item is named so the demo company needs no tax set-up.
printf '[frmMain]\r\nfilText=%s/\r\noptDispRenameFileDone=True\r\ncboZeroTaxItem=Out of State\r\n[]\r\n' \
  "$work/in" > "$data/Brindlepost.ini"

for f in "${files[@]}"; do
  [[ -f "$samples/$f" ]] || continue
  cp "$samples/$f" "$work/in/$f"
  echo
  echo "=== brindlepost /FILE=$f /CLOSE"
  set +e
  "$bin/brindlepost" "/FILE=$work/in/$f" /CLOSE < /dev/null 2> "$work/stderr.txt"
  status=$?
  set -e
  echo "exit status: $status"
  # Each run starts its error log afresh: show it before the next run.
  echo "--- its error log"
  cat "$data"/*Err.Log 2>/dev/null | tr -d '\r' || true
  grep -h "Complete File =" "$data"/*Err.Log 2>/dev/null | tr -d '\r' >> "$work/summaries.txt" || true
done

echo
echo "=== input folder after the runs (disposition: rename to .DONE)"
ls -1 "$work/in"

echo
echo "=== summary lines"
cat "$work/summaries.txt" 2>/dev/null || true

echo
echo "=== qbhost dump"
"$bin/qbhost" dump "$company"
