# Sourced by the benchmark scripts: a private temporary home (removed on
# exit) with the data folder, an input folder and a fresh stand-in company
# "Bench Co" open in the host. Needs $build (holding src/app/brindlepost and
# src/app/qbhost). Sets home and data; leaves the settings file to the caller.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config"
data="$XDG_DATA_HOME/Morvil/Brindlepost"
mkdir -p "$data" "$home/in"
"$build/src/app/qbhost" new "$home/bench.qbw" --company "Bench Co" > /dev/null
"$build/src/app/qbhost" open "$home/bench.qbw" > /dev/null

# bench_settings [LINE...]: the settings file of a benchmark run (the input
# folder and the zero-rate tax item "Out of State"), each LINE added as one
# more setting of [frmMain].
bench_settings() {
  {
    printf '[frmMain]\r\ncboZeroTaxItem=Out of State\r\nfilText=%s/in/\r\n' "$home"
    for _line in "$@"; do printf '%s\r\n' "$_line"; done
    printf '[]\r\n'
  } > "$data/Brindlepost.ini"
}

# bench_import FILE: one command-line import of FILE, its standard error in
# $home/stderr.txt; sets seconds to how long it took.
bench_import() {
  _start=$(date +%s.%N)
  "$build/src/app/brindlepost" "/FILE=$1" /CLOSE < /dev/null > /dev/null 2> "$home/stderr.txt" || true
  _end=$(date +%s.%N)
  seconds=$(awk -v s="$_start" -v e="$_end" 'BEGIN { printf "%.6f", e - s }')
}
