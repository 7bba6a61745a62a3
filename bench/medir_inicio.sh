#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time (process start to main window shown) and peak memory of the
# program beside two yardsticks, measured alternately in the same run:
#   - the bare layout: the main window from the same .ui, set up on a bare
#     QMainWindow and shown, nothing else (the floor for this window);
#   - a bare Qt window holding one label (the cost of starting Qt and fonts).
#   bench/medir_inicio.sh <build folder> [runs]
set -euo pipefail
build="${1:?build folder}"
vezes="${2:-21}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
programa=("$build/bench/termiva_bench_inicio")
layout=("$build/bench/termiva_bench_inicio_layout_nu")
rotulo=("$build/bench/termiva_bench_inicio_qt_vazio" --texto)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

medir() { # appends "<microseconds> <peak KiB>" to $1
    local saida=$1; shift
    local inicio fim
    inicio=$(date +%s%N)
    /usr/bin/time -o "$tmp/kib" -f '%M' "$@" >/dev/null 2>&1
    fim=$(date +%s%N)
    echo "$(( (fim - inicio) / 1000 )) $(tail -n 1 "$tmp/kib")" >>"$saida"
}
mediana() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
coluna() { cut -d' ' -f"$2" "$tmp/$1" | mediana; }
razao() { echo "$1/$2" | bc -l; }

# Warm the file cache before measuring.
for p in programa layout rotulo; do
    declare -n comando=$p
    "${comando[@]}" >/dev/null 2>&1
done
for _ in $(seq "$vezes"); do
    medir "$tmp/p" "${programa[@]}"
    medir "$tmp/l" "${layout[@]}"
    medir "$tmp/r" "${rotulo[@]}"
done
tp=$(coluna p 1); tl=$(coluna l 1); tr=$(coluna r 1)
mp=$(coluna p 2); ml=$(coluna l 2); mr=$(coluna r 2)
echo "platform: $QT_QPA_PLATFORM, $vezes runs each, alternating, medians"
printf '%-26s %9s %10s\n' "" "start-up" "peak RSS"
printf '%-26s %7.1f ms %7d KiB\n' "program" "$(razao "$tp" 1000)" "$mp"
printf '%-26s %7.1f ms %7d KiB\n' "bare layout of the window" "$(razao "$tl" 1000)" "$ml"
printf '%-26s %7.1f ms %7d KiB\n' "bare Qt window + label" "$(razao "$tr" 1000)" "$mr"
printf 'program / bare layout:      start-up %.3f   peak RSS %.3f   (goal: both <= 1.05)\n' \
    "$(razao "$tp" "$tl")" "$(razao "$mp" "$ml")"
printf 'program / window + label:   start-up %.3f   peak RSS %.3f\n' \
    "$(razao "$tp" "$tr")" "$(razao "$mp" "$mr")"
printf 'bare layout / window + label: start-up %.3f   peak RSS %.3f\n' \
    "$(razao "$tl" "$tr")" "$(razao "$ml" "$mr")"
