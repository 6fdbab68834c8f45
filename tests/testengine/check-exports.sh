#!/usr/bin/env bash
# check-exports.sh OBJDUMP ENGINE_DLL PROGRAM [UNSTRIPPED_DLL]: checks that the i686 engine DLL exports
# the six engine functions by their undecorated names as stdcall functions (each returns with "ret $N"
# for its argument bytes), and that PROGRAM imports them from qvinstall.dll by those same names and
# imports none of the system functions that older Windows versions lack (it looks those up at run
# time). A stripped DLL has no labels where its functions end; UNSTRIPPED_DLL, the same link before
# stripping, gives them.
set -euo pipefail
objdump=$1 dll=$2 program=$3 labelled=${4:-$2}

declare -A arg_bytes=(
  [qvs_install_get_info]=16
  [qvs_install_clear_options]=4
  [qvs_install_set_option]=8
  [qvs_install_precheck]=12
  [qvs_install_execute]=32
  [qvs_install_get_message]=16
)
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

headers=$("$objdump" -p "$dll")
image_base=$((0x$(awk '$1 == "ImageBase" { print $2; exit }' <<<"$headers")))
# The export name table: "[index] name", index into the export address table.
names=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" | sed -n 's/^\s*\[ *\([0-9]*\)\] \(.*\)$/\1 \2/p')
addresses=$(sed -n '/^Export Address Table -- Ordinal Base/,/^$/p' <<<"$headers" | sed -n 's/^\s*\[ *\([0-9]*\)\] +base\[ *[0-9]*\] \([0-9a-f]*\) Export RVA$/\1 \2/p')

if grep -q '@' <<<"$names"; then
  fail "decorated export names: $(grep '@' <<<"$names" | tr '\n' ' ')"
fi

for name in "${!arg_bytes[@]}"; do
  index=$(awk -v n="$name" '$2 == n { print $1 }' <<<"$names")
  if [ -z "$index" ]; then
    fail "$dll does not export $name"
    continue
  fi
  rva=$(awk -v i="$index" '$1 == i { print $2 }' <<<"$addresses")
  start=$((image_base + 0x$rva))
  # The function runs from its export address to the next symbol's label.
  labels=$("$objdump" -d --start-address=$(printf '0x%x' $start) \
    --stop-address=$(printf '0x%x' $((start + 0x4000))) "$labelled" | grep -E '^[0-9a-f]+ <.*>:$' || true)
  end=$(awk 'NR == 2 { print $1 }' <<<"$labels")
  if [ -z "$end" ]; then
    fail "$name: no label after the function in $labelled"
    continue
  fi
  body=$("$objdump" -d --start-address=$(printf '0x%x' $start) --stop-address=0x$end "$dll" |
    sed -n '/^Disassembly of section/,$p')
  want=$(printf 'ret +\\$0x%x$' "${arg_bytes[$name]}")
  rets=$(grep -E $'\tret' <<<"$body" || true)
  if [ -z "$rets" ]; then
    fail "$name: no ret instruction found"
  elif grep -vqE "$want" <<<"$rets"; then
    fail "$name: expected every return to be 'ret \$0x$(printf %x "${arg_bytes[$name]}")' (stdcall), found: $(sed 's/.*\t//' <<<"$rets" | sort -u | tr '\n' ';')"
  fi
done

imports=$("$objdump" -p "$program" | awk '/DLL Name:/ { dll = tolower($3); next } dll == "qvinstall.dll" && NF >= 3 && $1 ~ /^[0-9a-f]+$/ { print $NF }')
for name in "${!arg_bytes[@]}"; do
  grep -qx "$name" <<<"$imports" || fail "$program does not import $name from qvinstall.dll by that name"
done
if grep -q '@' <<<"$imports"; then
  fail "$program imports decorated names: $(grep '@' <<<"$imports" | tr '\n' ' ')"
fi

# kernel32.dll functions missing from the oldest Windows versions the program starts on.
late_bound=(GetDiskFreeSpaceExA)
kernel_imports=$("$objdump" -p "$program" | awk '/DLL Name:/ { dll = tolower($3); next } dll == "kernel32.dll" && NF >= 3 && $1 ~ /^[0-9a-f]+$/ { print $NF }')
if [ -z "$kernel_imports" ]; then
  fail "$program: no imports from kernel32.dll found (unexpected objdump output?)"
fi
for name in "${late_bound[@]}"; do
  if grep -qx "$name" <<<"$kernel_imports"; then
    fail "$program imports $name from kernel32.dll at load time"
  fi
done

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "qvinstall.dll exports and $program imports the six engine functions undecorated, stdcall; no late-bound system function is imported"
