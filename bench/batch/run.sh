#!/usr/bin/env bash
# 10,000 symbols in one process: quenzo --batch against zint --batch.
#   bench/batch/run.sh [QUENZO_PROGRAM]     (default build/quenzo)
# Makes 10,000 short URLs (QR Code) and 10,000 shipping labels (Code 128),
# writes each list as 10,000 PNG files with quenzo (--jobs 1, then --jobs 2)
# and with the zint program (one thread), same module size and quiet zones,
# and times each whole process once (wall, user and system seconds). Writes
# the table to bench/batch/results.md, which bench/run.sh keeps in
# bench/results.md. Needs the zint program (Debian package zint).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
quenzo=${1:-$root/build/quenzo}
[[ $quenzo = /* ]] || quenzo=$PWD/$quenzo
[ -x "$quenzo" ] || { echo "$quenzo is missing: ./build.sh builds it" >&2; exit 1; }
command -v zint >/dev/null || { echo "the zint program is missing (apt-get install zint)" >&2; exit 1; }
count=10000

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
for ((i = 1; i <= count; i++)); do printf 'https://quenzo.example/p/%05d\n' "$i"; done >urls.txt
for ((i = 1; i <= count; i++)); do printf 'SHIP-2026-%06d\n' "$((i * 37 % 1000000))"; done >labels.txt

# The same geometry on both sides: QR Code 2 pixels per module with the
# standard quiet zone of 4 modules; Code 128 2 pixels per narrow bar, the
# standard 10 modules of quiet zone left and right, bars 100 pixels high, text
# below (and once without text).
quenzo_qr=(qrcode --batch urls.txt --scale 2)
zint_qr=(-b QRCODE --batch -i urls.txt --scale=1 --quietzones)
quenzo_128=(barcode1d --batch labels.txt --set barType=CODE128 --scale 2 --set BarHeightPixels=100)
zint_128=(-b CODE128 --batch -i labels.txt --scale=1 --quietzones --height=50)

# One timed run: wall, user and system seconds, files and bytes written.
measure() { # label, then the command
    local label=$1
    shift
    rm -rf out && mkdir out
    sync
    /usr/bin/time -f '%e %U %S' -o time.txt "$@" >/dev/null 2>err.txt || { cat err.txt >&2; exit 1; }
    local files bytes
    files=$(find out -type f | wc -l)
    bytes=$(du -sb out | cut -f1)
    [ "$files" -eq "$count" ] || { echo "$label wrote $files files, not $count" >&2; exit 1; }
    read -r wall user system <time.txt
    awk -v label="$label" -v w="$wall" -v u="$user" -v s="$system" -v n="$count" -v b="$bytes" \
        'BEGIN { printf "| %s | %s | %s | %s | %.0f | %.0f |\n", label, w, u, s, n / w, b / n }'
}

{
    echo "## Batch: $count PNG files from one command"
    echo
    echo "Written by bench/batch/run.sh on $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown); $(zint --version | head -1), $(nproc) cores, one run each, whole process (/usr/bin/time), files written to a fresh folder. QR Code: 10,000 URLs of 30 characters (version 2-L), 2 pixels per module, quiet zone 4 modules. Code 128: 10,000 labels of 16 characters, 2 pixels per narrow bar, quiet zones 10 modules, bars 100 pixels, text below. The machine is shared: single runs vary by tens of per cent."
    echo
    echo "| run | wall s | user s | system s | files per second | bytes per file |"
    echo "|---|---:|---:|---:|---:|---:|"
    measure "QR Code, quenzo --jobs 1" "$quenzo" "${quenzo_qr[@]}" --output-pattern 'out/{n:05}.png' --jobs 1
    measure "QR Code, quenzo --jobs 2" "$quenzo" "${quenzo_qr[@]}" --output-pattern 'out/{n:05}.png' --jobs 2
    measure "QR Code, zint --batch" zint "${zint_qr[@]}" -o 'out/~~~~~.png'
    measure "Code 128, quenzo --jobs 1" "$quenzo" "${quenzo_128[@]}" --output-pattern 'out/{n:05}.png' --jobs 1
    measure "Code 128, quenzo --jobs 2" "$quenzo" "${quenzo_128[@]}" --output-pattern 'out/{n:05}.png' --jobs 2
    measure "Code 128, zint --batch" zint "${zint_128[@]}" -o 'out/~~~~~.png'
    measure "Code 128 without text, quenzo --jobs 1" "$quenzo" "${quenzo_128[@]}" --no-text \
        --output-pattern 'out/{n:05}.png' --jobs 1
} | tee "$root/bench/batch/results.md"
