#!/usr/bin/env bash
# One command from a fresh clone: install what is missing, build, run every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DLK_SANITIZE=OFF
cd build
ctest --output-on-failure -j2 --timeout 900
