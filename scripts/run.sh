#!/usr/bin/env bash
# One command from a fresh clone: install what is missing, build, start the program.
# Arguments go to the program (a project file, --lang 1, --program-folder DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "larkspire needs a graphical display (DISPLAY is not set); without one use build/stage/larkspire-cli (try: build/stage/larkspire-cli --help)" >&2
  exit 1
fi
# The web engine's sandbox cannot run as root.
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
exec build/stage/larkspire "$@"
