#!/usr/bin/env bash
# Builds the program and starts it with the given arguments.
set -euo pipefail
source "$(dirname "$0")/scripts/prepare.sh"

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "Omnivar is a desktop program and needs a display, but neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
    exit 1
fi
build suitehost
build neteditor
exec "$root/build/bin/suitehost" "$@"
