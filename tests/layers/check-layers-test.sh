#!/usr/bin/env bash
# The layer check passes on the tree as it is and fails on a copy where a low folder includes a
# higher one, or where a folder has no row in the table.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copy() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/docs" "$work/tree/scripts"
    cp -r "$source_dir/src" "$work/tree/src"
    cp "$source_dir/docs/ARCHITECTURE.md" "$work/tree/docs/"
    cp "$source_dir/scripts/check-layers.py" "$work/tree/scripts/"
}

copy
python3 "$work/tree/scripts/check-layers.py"

copy
echo '#include "library/TrackRecord.h"' >> "$work/tree/src/util/$(ls "$source_dir/src/util" | grep '\.h$' | head -1)"
if python3 "$work/tree/scripts/check-layers.py" 2>"$work/err"; then
    echo "an include of library/ from util/ was not caught" >&2
    exit 1
fi
grep -q "includes library/, which the row of util does not allow" "$work/err"

copy
mkdir "$work/tree/src/stray" && echo '#pragma once' > "$work/tree/src/stray/Stray.h"
if python3 "$work/tree/scripts/check-layers.py" 2>"$work/err"; then
    echo "a folder without a row was not caught" >&2
    exit 1
fi
grep -q "src/stray has no row" "$work/err"
echo "layer check: ok"
