#!/usr/bin/env bash
# check-stripped.sh OBJDUMP PROGRAM...: checks that each program has no symbol table and no debugging
# sections.
set -euo pipefail
objdump=$1
shift
failures=0
for program in "$@"; do
  debug=$("$objdump" -h "$program" | awk '$2 ~ /^\.(debug|zdebug|stab)/ { print $2 }' | tr '\n' ' ')
  if [ -n "$debug" ]; then
    echo "FAIL: $program carries debugging sections: $debug" >&2
    failures=$((failures + 1))
  fi
  symbols=$("$objdump" -t "$program" | sed -n '/^SYMBOL TABLE:/,$p' | grep -c '^\[' || true)
  if [ "$symbols" -ne 0 ]; then
    echo "FAIL: $program carries $symbols symbols" >&2
    failures=$((failures + 1))
  fi
done
if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "$# programs carry no symbols and no debugging sections"
