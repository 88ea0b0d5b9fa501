#!/usr/bin/env bash
# Builds everything and runs the tests. Arguments go to CTest: ./test.sh -L corelib
set -euo pipefail
source "$(dirname "$0")/scripts/prepare.sh"

build all
ctest --test-dir "$root/build" --parallel "$(nproc)" --output-on-failure --no-tests=error "$@"
