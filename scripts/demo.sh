#!/usr/bin/env bash
# The main job on bundled samples against a stand-in company; grows as the
# import road is connected.
set -euo pipefail
build=${1:-build/release}
echo "Brindlepost demo (build: $build)"
ls "$build"/src/app 2>/dev/null || true
