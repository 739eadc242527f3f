#!/usr/bin/env sh
# Runs a checker and passes only when it succeeds without a word: hints count as faults.
output=$("$@" 2>&1)
status=$?
[ -n "$output" ] && printf '%s\n' "$output"
[ "$status" -eq 0 ] && [ -z "$output" ]
