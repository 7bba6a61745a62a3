#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every benchmark in one run: builds in Release (build/bench), then prints the
# start-up time and peak memory beside the bare layout of the main window and
# a bare Qt window, the model function,
# one "Calcular consumo" click on the real window and the calculator without
# windows (CSV in to CSV out, and a sweep).
#   bench/executar.sh [runs of the start-up measurement]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
source "$raiz/scripts/dependencias.sh"
instalar_pacotes "${PACOTES_BUILD[@]}" libbenchmark-dev time bc

build="$raiz/build/bench"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTERMIVA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target termiva_bench_inicio termiva_bench_inicio_layout_nu \
      termiva_bench_inicio_qt_vazio termiva_bench_model termiva_bench_calculo \
      termiva_bench_calc >/dev/null

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
echo "== Start-up and peak memory =="
"$raiz/bench/medir_inicio.sh" "$build" "${1:-31}"
echo
echo "== Model function and one calculate click =="
"$build/bench/termiva_bench_model" --benchmark_min_time=0.5
"$build/bench/termiva_bench_calculo" --benchmark_min_time=0.5
echo
echo "== termiva-nev-calc (one core) =="
"$build/bench/termiva_bench_calc" --benchmark_min_time=0.5
