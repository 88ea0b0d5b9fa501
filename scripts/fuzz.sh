#!/bin/bash
# Builds the fuzz targets and runs each for a while: scripts/fuzz.sh [seconds per target] [target...]
# New inputs collect in build-fuzz/corpus/<target>; the seeds in fuzz/corpus stay as they are.
# A crash leaves its input in build-fuzz/crashes/<target>/ and stops the run with its output.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-120}
shift || true
targets=("$@")
((${#targets[@]})) || targets=($(cd "$root/fuzz" && ls corpus))

cd "$root"
[[ -f build-fuzz/CMakeCache.txt ]] || cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j3 --target "${targets[@]/#/fuzz_}"
for target in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$target" "build-fuzz/crashes/$target"
    echo "== $target: $seconds s"
    "build-fuzz/bin/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 \
        -artifact_prefix="build-fuzz/crashes/$target/" "build-fuzz/corpus/$target" "fuzz/corpus/$target" 2>&1 |
        grep -E '^Done|ERROR|SUMMARY' || true
    if compgen -G "build-fuzz/crashes/$target/*" >/dev/null; then
        echo "$target found a fault: see build-fuzz/crashes/$target/" >&2
        exit 1
    fi
done
