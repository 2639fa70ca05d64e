#!/usr/bin/env bash
# One command from a fresh clone: install what is missing, build, start the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec build/stage/larkspire-cli --help
