#!/usr/bin/env bash
# Runs the benchmarks of all libraries, or of those named, and prints each ratio beside its target.
set -euo pipefail
source "$(dirname "$0")/scripts/prepare.sh"

build benchmarks
shopt -s nullglob
status=0
for library in "${@:-*}"; do
    for program in "$root"/build/bin/${library}_bench; do
        "$program" || status=1
    done
done
exit $status
