#!/usr/bin/env bash
# Redraws the dialog pictures of the help pages (data/Help/images/) from the
# real dialogs, offscreen, with the staged starter skins. Run after a build.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" --target lk_help_shots stage_data
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tools/lk_help_shots" "$BUILD_DIR/stage" data/Help/images
