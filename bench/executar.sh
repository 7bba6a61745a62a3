#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every benchmark in one run: the start-up benchmark (bench/inicio.sh, which
# installs what is missing and configures build/bench in Release), then the
# model function, one "Calcular consumo" click on the real window and the
# calculator without windows (CSV in to CSV out, and a sweep), and the
# measures study.
#   bench/executar.sh [runs of the start-up measurement]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="$raiz/build/bench"

echo "== Start-up and peak memory =="
"$raiz/bench/inicio.sh" "${1:-31}"
cmake --build "$build" --target termiva_bench_model termiva_bench_calculo termiva_bench_calc \
      termiva_bench_estudo >/dev/null

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
echo
echo "== Model function and one calculate click =="
"$build/bench/termiva_bench_model" --benchmark_min_time=0.5
"$build/bench/termiva_bench_calculo" --benchmark_min_time=0.5
echo
echo "== termiva-nev-calc (one core) =="
"$build/bench/termiva_bench_calc" --benchmark_min_time=0.5
echo
echo "== Estudo de medidas (goals: 20 ms on one core, 2 s on every core) =="
"$build/bench/termiva_bench_estudo"
