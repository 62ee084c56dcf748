#!/bin/sh

# SPDX-FileCopyrightText: the grid-programs authors
# SPDX-License-Identifier: MIT

# Runs one fuzz target for SECONDS from the committed SEEDS, and fails on any
# finding.
#
#   run_fuzzer.sh FUZZER SEEDS CORPUS FINDINGS SECONDS
#
# New inputs go to CORPUS, emptied first so that every run starts from the
# seeds alone and nothing is written into the source tree; a failing input is
# saved in FINDINGS.
set -eu

name=run_fuzzer.sh
if [ $# -ne 5 ]; then
	echo "usage: $name FUZZER SEEDS CORPUS FINDINGS SECONDS" >&2
	exit 1
fi
fuzzer=$1
seeds=$2
corpus=$3
findings=$4
seconds=$5

rm -rf "$corpus" "$findings"
mkdir -p "$corpus" "$findings"

# Inputs longer than the seeds matter too (long runs of white space or of
# digits), so the length limit is set rather than guessed from the seeds.
status=0
"$fuzzer" -max_total_time="$seconds" -max_len=256 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$findings/" \
    "$corpus" "$seeds" || status=$?
if [ "$status" -ne 0 ]; then
	echo "$name: $fuzzer failed ($status); the input is in $findings" >&2
	exit 1
fi
