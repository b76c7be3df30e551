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
