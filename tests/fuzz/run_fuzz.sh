#!/bin/bash
# Runs the loader fuzz target for a few seconds on a scratch copy of the corpus.
# Usage: run_fuzz.sh FUZZER CORPUS_DIR SECONDS
set -eu
fuzzer=$1 corpus=$2 seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$corpus"/. "$work"/
exec "$fuzzer" -max_total_time="$seconds" -max_len=${LK_FUZZ_MAX_LEN:-4194304} -print_final_stats=1 "$work"
