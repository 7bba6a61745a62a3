#!/usr/bin/env bash
# Start-up time (process start to main window shown) and peak memory of the
# program beside a bare Qt program (an empty window, and the same window with
# one label), all measured alternately in the same run.
#   bench/medir_inicio.sh <build folder> [runs]
set -euo pipefail
build="${1:?build folder}"
vezes="${2:-30}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
programa=("$build/bench/termiva_bench_inicio")
vazio=("$build/bench/termiva_bench_inicio_qt_vazio")
texto=("$build/bench/termiva_bench_inicio_qt_vazio" --texto)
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

# Warm the file cache before measuring.
"${programa[@]}" >/dev/null 2>&1; "${vazio[@]}" >/dev/null 2>&1
for _ in $(seq "$vezes"); do
    medir "$tmp/p" "${programa[@]}"
    medir "$tmp/v" "${vazio[@]}"
    medir "$tmp/t" "${texto[@]}"
done
tp=$(coluna p 1); tv=$(coluna v 1); tt=$(coluna t 1)
mp=$(coluna p 2); mv=$(coluna v 2); mt=$(coluna t 2)
echo "platform: $QT_QPA_PLATFORM, $vezes runs each, medians"
printf '%-26s %9s %10s\n' "" "start-up" "peak RSS"
printf '%-26s %7.1f ms %7d KiB\n' "program" "$(echo "$tp/1000" | bc -l)" "$mp"
printf '%-26s %7.1f ms %7d KiB\n' "bare Qt, empty window" "$(echo "$tv/1000" | bc -l)" "$mv"
printf '%-26s %7.1f ms %7d KiB\n' "bare Qt, window + label" "$(echo "$tt/1000" | bc -l)" "$mt"
printf 'ratio to the empty window:    start-up %.3f   peak RSS %.3f\n' "$(echo "$tp/$tv" | bc -l)" "$(echo "$mp/$mv" | bc -l)"
printf 'ratio to the window + label:  start-up %.3f   peak RSS %.3f\n' "$(echo "$tp/$tt" | bc -l)" "$(echo "$mp/$mt" | bc -l)"
