#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The start-up benchmark alone: builds in Release (build/bench) the program's
# start-up, the bare layout of its main window (from the current .ui) and a
# bare window with one label, then measures them alternately in one run.
#   bench/inicio.sh [runs]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
source "$raiz/scripts/dependencias.sh"
instalar_pacotes "${PACOTES_BUILD[@]}" libbenchmark-dev time bc

build="$raiz/build/bench"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTERMIVA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target termiva_bench_inicio termiva_bench_inicio_layout_nu \
      termiva_bench_inicio_qt_vazio >/dev/null
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
"$raiz/bench/medir_inicio.sh" "$build" "${1:-31}"
