#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Speech transcript of the program under the Orca screen reader, headless:
# a private X server, session bus, accessibility bus and registry, a window
# manager, Orca with its debug log, then the program driven by keys alone.
# Prints what Orca speaks ("SPEECH OUTPUT: ..."), one line per utterance.
# A developer's tool, not part of the tests.
#
#   tools/transcricao-orca.sh [program] [log]
#
# program: the built termiva-nev (default build/termiva-nev); log: where
# Orca's full debug log goes (default: a temporary folder, kept). Needs Xvfb,
# dbus-launch, at-spi2-core, orca, speech-dispatcher, openbox, xdotool and
# the pt_BR.UTF-8 locale (locale-gen). TERMIVA_DISPLAY picks the display
# (default :77), TERMIVA_PASSO the pause after each key, in seconds (default 1).
#
# The worked example: the main window's fields typed in Tab order, the
# lists picked by keyboard, Enter to calculate; then Análise (Alt+N, first
# item) and its three tabs walked with Ctrl+Tab and Tab.

set -u

raiz_projeto=$(cd "$(dirname "$0")/.." && pwd)
programa=$(realpath "${1:-$raiz_projeto/build/termiva-nev}")
tela=${TERMIVA_DISPLAY:-:77}
passo=${TERMIVA_PASSO:-1}

for comando in Xvfb dbus-launch orca openbox xdotool; do
    command -v "$comando" >/dev/null || {
        echo "falta o comando $comando" >&2
        exit 2
    }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || {
    echo "falta o at-spi2-core (/usr/libexec/at-spi-bus-launcher)" >&2
    exit 2
}
[ -x "$programa" ] || {
    echo "programa não encontrado: $programa" >&2
    exit 2
}
locale -a | grep -qi '^pt_BR.utf-\?8$' || {
    echo "falta a localidade pt_BR.UTF-8 (locale-gen)" >&2
    exit 2
}

# Everything private: no user's settings, bus or runtime folder is touched.
pasta=$(mktemp -d /tmp/transcricao-orca.XXXXXX)
registro=${2:-$pasta/orca.log}
mkdir -p "$pasta/run" "$pasta/home"
chmod 700 "$pasta/run"
export HOME=$pasta/home
export XDG_RUNTIME_DIR=$pasta/run
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export DISPLAY=$tela
export GSETTINGS_BACKEND=memory
export NO_AT_BRIDGE=0
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER QT_QPA_PLATFORM

pids=()
encerrar() {
    # Only what this script started, newest first; Orca ignores SIGTERM
    # while its main loop waits.
    [ -n "${pid_orca:-}" ] && kill -KILL "$pid_orca" 2>/dev/null
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
    done
    [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
    # The speech server spawned itself on our private bus and socket.
    [ -f "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" ] &&
        kill "$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid")" 2>/dev/null
    wait "${pids[@]}" 2>/dev/null
}
trap encerrar EXIT

esperar() { # seconds, condition...
    local limite=$1
    shift
    for ((k = 0; k < limite * 10; k++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

Xvfb "$tela" -screen 0 1280x1024x24 -nolisten tcp >"$pasta/xvfb.log" 2>&1 &
pids+=($!)
esperar 10 xdpyinfo -display "$tela" >/dev/null 2>&1 || esperar 10 xdotool getmouselocation >/dev/null 2>&1 || {
    echo "o servidor X $tela não iniciou" >&2
    exit 1
}

eval "$(dbus-launch --sh-syntax)"
export DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID

# The accessibility bus, then the registry on it before any client: Orca's
# key listener and the program's key events both go through the registry.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$pasta/bus.log" 2>&1 &
pids+=($!)
endereco_a11y() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null |
        sed -n 's/^ *string "\(.*\)"$/\1/p'
}
barramento_no_ar() { [ -n "$(endereco_a11y)" ]; }
esperar 10 barramento_no_ar || {
    echo "o barramento de acessibilidade não iniciou" >&2
    exit 1
}
# Only the registry is told the bus by AT_SPI_BUS_ADDRESS: Qt 6.4, given
# it, connects before its bridge listens and never registers the program.
endereco=$(endereco_a11y)
AT_SPI_BUS_ADDRESS=$endereco /usr/libexec/at-spi2-registryd >"$pasta/registryd.log" 2>&1 &
pids+=($!)
registro_no_ar() {
    dbus-send --bus="$endereco" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null | grep -q 'boolean true'
}
esperar 10 registro_no_ar || {
    echo "o registro de acessibilidade (at-spi2-registryd) não iniciou" >&2
    exit 1
}

openbox >"$pasta/openbox.log" 2>&1 &
pids+=($!)
sleep 1

# Orca in English (its own words) so the program's Portuguese stands out.
# Never --replace: that kills every Orca of this user, on any display, the
# reader of a developer who runs this on a desktop included.
# Its debug log is written line by line (Orca opens it block-buffered, and a
# screen reader ending by signal never flushes it). Speech is on, so Orca
# generates and logs every utterance, but by default it reaches no speech
# server (an address where none listens): without a sound device
# speech-dispatcher's module hangs, Orca's first utterance blocks, and no
# event after it is handled. Speech off would drop the utterances Orca
# makes as messages. TERMIVA_FALA=1 uses the speech server anyway.
mkdir -p "$pasta/bin"
cat >"$pasta/bin/orca-linha.py" <<'FIM'
import builtins, runpy, sys
sys.path.pop(0)
_open = builtins.open
def _linha_a_linha(f, mode="r", *a, **k):
    if mode == "w" and not a and "buffering" not in k:
        k["buffering"] = 1
    return _open(f, mode, *a, **k)
builtins.open = _linha_a_linha
sys.argv = ["/usr/bin/orca"] + sys.argv[1:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
FIM
sem_fala=SPEECHD_ADDRESS=unix_socket:$pasta/sem-fala/speechd.sock
[ "${TERMIVA_FALA:-0}" = 1 ] && sem_fala=TERMIVA_FALA=1
env "$sem_fala" LANG=C.UTF-8 LC_ALL=C.UTF-8 /usr/bin/python3 "$pasta/bin/orca-linha.py" --disable=braille \
    --enable=speech -u "$pasta/orca" --debug-file="$registro" >"$pasta/orca.out" 2>&1 &
pid_orca=$!
pids+=($pid_orca)
esperar 30 grep -q "ORCA: Starting registry" "$registro" 2>/dev/null || {
    echo "o Orca não iniciou (veja $registro)" >&2
    exit 1
}
sleep 1

LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    QT_QPA_PLATFORM=xcb "$programa" >"$pasta/programa.log" 2>&1 &
pids+=($!)
janela_do_programa() {
    janela=$(xdotool search --onlyvisible --name 'Termiva' 2>/dev/null | head -1)
    [ -n "$janela" ]
}
esperar 20 janela_do_programa || {
    echo "a janela do programa não apareceu" >&2
    exit 1
}
xdotool windowactivate --sync "$janela" 2>/dev/null
sleep 3

marca() { # a step, timed like Orca's log lines so the two merge
    echo "$(date +%H:%M:%S.%6N) - === $* ===" >>"$pasta/marcas"
    echo "--- $*" >&2
}
tecla() {
    for k in "$@"; do
        xdotool key --clearmodifiers "$k"
        sleep "$passo"
    done
}
# Alt+letter with Alt held: with a reader, Qt 6.4 hands each key to it
# before using it, but runs a shortcut at once; a quick Alt+letter thus
# reaches the window as letter, then Alt alone, which opens the menu bar.
atalho() {
    xdotool keydown Alt_L
    sleep 0.5
    xdotool key "$1"
    sleep 0.3
    xdotool keyup Alt_L
    sleep "$passo"
}
digitar() {
    xdotool type --delay 150 "$1"
    sleep "$passo"
}

roteiro_exemplo() {
    marca "Janela principal: as dimensões e a carga"
    for valor in 20 10 3 2 10 12 15; do
        digitar "$valor"
        tecla Tab
    done
    marca "Tipo de vidro: o primeiro da lista"
    tecla Home Tab
    digitar 87
    tecla Tab
    digitar 40
    tecla Tab
    digitar "0,4"
    tecla Tab
    marca "Tipo de cobertura"
    tecla Home Tab
    digitar 2
    tecla Tab
    marca "Cor: Home, Down, Up"
    tecla Home Down Up Tab
    digitar 50
    tecla Tab Tab
    marca "Horas: Home, Down, Down, Up"
    tecla Home Down Down Up
    marca "Enter: calcular"
    tecla Return
    sleep 2
    marca "Shift+Tab: de volta a uma caixa preenchida"
    tecla shift+Tab shift+Tab Tab Tab
    marca "Alt+N, Enter: Análise"
    atalho n
    tecla Return
    sleep 3
    marca "Composição: Tab"
    tecla Tab Tab Tab Tab
    marca "Ctrl+Tab: Sensibilidade, Tab"
    tecla ctrl+Tab Tab Tab Tab Tab
    marca "Curva do consumo com: Down, Up"
    tecla Down Up Tab
    marca "Enter no gráfico da curva: a tabela dos valores, Down, Esc"
    tecla Return Down Escape
    tecla Tab
    marca "Ctrl+Tab: E se..., Ctrl+Tab: Meta, Tab"
    tecla ctrl+Tab ctrl+Tab Tab Tab
    marca "Meta: 170"
    digitar 170
    sleep 2
    tecla Tab Tab
    marca "Fim"
    sleep 2
}

# TERMIVA_ROTEIRO names a file of these commands to run instead.
: >"$pasta/marcas"
if [ -n "${TERMIVA_ROTEIRO:-}" ]; then
    # shellcheck disable=SC1090
    source "$TERMIVA_ROTEIRO"
else
    roteiro_exemplo
fi

xwd -root -display "$tela" -silent 2>/dev/null | convert xwd:- "$pasta/tela.png" 2>/dev/null
# What Orca said (its key echo names the keys), between the steps.
grep -a -h -E "^[0-9:.]+ - (SPEECH OUTPUT: |=== )" "$registro" "$pasta/marcas" | sort -s -k1,1 |
    sed -e 's/^[0-9:.]* - //' -e 's/^SPEECH OUTPUT: //' -e "s/ *{'established': [A-Za-z]*}\$//" -e 's/^=== \(.*\) ===$/\n--- \1/'
echo "(registro completo: $registro; tela: $pasta/tela.png)" >&2
