#!/usr/bin/env bash
# Start-up time (process start to main window shown) and peak memory of the
# program beside a bare Qt program, measured alternately in the same run.
#   bench/medir_inicio.sh <build folder> [runs]
set -euo pipefail
build="${1:?build folder}"
vezes="${2:-30}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
programa="$build/bench/termiva_bench_inicio"
vazio="$build/bench/termiva_bench_inicio_qt_vazio"

medir() { # prints "<milliseconds> <peak KiB>"
    local inicio fim kib
    inicio=$(date +%s%N)
    /usr/bin/time -o /tmp/termiva_inicio_kib -f '%M' "$1" >/dev/null 2>&1
    kib=$(tail -n 1 /tmp/termiva_inicio_kib)
    fim=$(date +%s%N)
    echo "$(( (fim - inicio) / 1000 )) $kib"
}

mediana() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

# Warm the file cache before measuring.
"$programa" >/dev/null 2>&1; "$vazio" >/dev/null 2>&1
: >/tmp/termiva_inicio_p; : >/tmp/termiva_inicio_v
for _ in $(seq "$vezes"); do
    medir "$programa" >>/tmp/termiva_inicio_p
    medir "$vazio" >>/tmp/termiva_inicio_v
done
tp=$(cut -d' ' -f1 /tmp/termiva_inicio_p | mediana); mp=$(cut -d' ' -f2 /tmp/termiva_inicio_p | mediana)
tv=$(cut -d' ' -f1 /tmp/termiva_inicio_v | mediana); mv=$(cut -d' ' -f2 /tmp/termiva_inicio_v | mediana)
echo "platform: $QT_QPA_PLATFORM, $vezes runs each, medians"
printf 'start-up   program %8.1f ms   bare Qt %8.1f ms   ratio %.3f\n' \
    "$(echo "$tp/1000" | bc -l)" "$(echo "$tv/1000" | bc -l)" "$(echo "$tp/$tv" | bc -l)"
printf 'peak RSS   program %8d KiB  bare Qt %8d KiB  ratio %.3f\n' "$mp" "$mv" "$(echo "$mp/$mv" | bc -l)"
