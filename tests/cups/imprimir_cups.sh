#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the whole road of the worked example through the real windows, prints
# it through a real CUPS queue and reads the pages back.
#
# A private cupsd runs with its own configuration, spool, state and logs,
# reached only through CUPS_SERVER and CUPS_SERVERROOT, so the system's own
# CUPS setup and printers are never read or changed. Its one queue uses the
# "Generic PDF Printer" PPD of cups-filters and writes to a file.
#
# Run as root, cupsd runs its filters as the lp user, who may not be allowed
# into the build folder (a clone under a home folder of mode 700, say). So all
# the server hands them lives in a fresh folder under the system's temporary
# folder, open to them and removed at the end; PASTA keeps the client side and,
# afterwards, a copy of the server's logs and of the printout.
#
# Usage: imprimir_cups.sh PROGRAMA PASTA
# Exit status: 0 passed, 1 failed, 77 skipped (no CUPS or no PDF driver here).
set -u

programa=$1
pasta=$2
readonly PULAR=77
readonly PPD=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
readonly ERRO='Erro de Impressão! Verifique se a impressora está pronta'
servidor=

pular() { echo "SKIPPED: $*"; exit "$PULAR"; }
falhar() {
    echo "FAILED: $*"
    if [ -n "$servidor" ] && [ -f "$servidor/log/error_log" ]; then
        echo '--- cupsd error_log (tail) ---'
        tail -n 30 "$servidor/log/error_log"
    fi
    exit 1
}

# True when every folder on the way to $1 lets other users pass through.
todos_passam() {
    local p
    p=$(realpath -e "$1" 2>/dev/null) || return 1
    while :; do
        [ $((0$(stat -c %a "$p") & 1)) -eq 1 ] || return 1
        [ "$p" = / ] && return 0
        p=$(dirname "$p")
    done
}

for ferramenta in cupsd lpadmin lpstat pdftotext; do
    command -v "$ferramenta" >/dev/null 2>&1 || pular "$ferramenta not installed"
done
[ -r "$PPD" ] || pular "no Generic PDF Printer PPD ($PPD; Debian package cups-filters)"

rm -rf "$pasta"
mkdir -p "$pasta"/{log,out,home} || falhar "cannot create $pasta"

# A private TMPDIR may be closed to lp too, and a Unix socket path must stay short.
base=${TMPDIR:-/tmp}
if ! todos_passam "$base" || [ ${#base} -gt 60 ]; then
    base=/tmp
fi
servidor=$(mktemp -d "$base/termiva-cups.XXXXXX") || falhar "mktemp -d under $base"
mkdir -p "$servidor"/{conf,spool/tmp,cache,state,log,out} || falhar "cannot fill $servidor"
chmod 755 "$servidor" "$servidor"/{conf,spool,cache,state,log,out} || falhar "chmod 755 $servidor"
chmod 1777 "$servidor/spool/tmp" || falhar "chmod 1777 $servidor/spool/tmp"
soquete=$servidor/cups.sock

pid_cupsd=
parar() {
    [ -n "$pid_cupsd" ] && kill "$pid_cupsd" 2>/dev/null && wait "$pid_cupsd" 2>/dev/null
    cp -p "$servidor"/log/* "$pasta/log/" 2>/dev/null
    cp -p "$servidor"/out/* "$pasta/out/" 2>/dev/null
    rm -rf "$servidor"
}
trap parar EXIT

cat >"$servidor/conf/cups-files.conf" <<EOF
FileDevice Yes
ServerRoot $servidor/conf
RequestRoot $servidor/spool
TempDir $servidor/spool/tmp
CacheDir $servidor/cache
StateDir $servidor/state
ErrorLog $servidor/log/error_log
AccessLog $servidor/log/access_log
PageLog $servidor/log/page_log
Printcap $servidor/printcap
ServerKeychain $servidor/ssl
Sandboxing Relaxed
EOF
cat >"$servidor/conf/cupsd.conf" <<EOF
Listen $soquete
LogLevel info
PageLogFormat job %j: %P %C {%{job-name}}
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
EOF

# Clients here talk to the private server only, with no user or system
# options (lpoptions) and no PRINTER/LPDEST choosing another default.
export CUPS_SERVER=$soquete CUPS_SERVERROOT=$servidor/conf HOME=$pasta/home
unset PRINTER LPDEST

cupsd -f -c "$servidor/conf/cupsd.conf" -s "$servidor/conf/cups-files.conf" \
    >"$servidor/log/cupsd.out" 2>&1 &
pid_cupsd=$!

# Deadlines count seconds, not rounds, so a loaded machine gets the same time.
pronto=0
fim=$((SECONDS + 30))
while [ "$SECONDS" -lt "$fim" ]; do
    kill -0 "$pid_cupsd" 2>/dev/null || break
    [ -S "$soquete" ] && LC_ALL=C lpstat -r 2>/dev/null | grep -q '^scheduler is running' && { pronto=1; break; }
    sleep 0.25
done
if [ "$pronto" != 1 ]; then
    cat "$servidor/log/cupsd.out" "$servidor/log/error_log" 2>/dev/null | tail -n 20
    pular "the private cupsd did not start"
fi

# Waits (at most 60 s) until every job has left the queue. A job its filters
# failed stays in the queue, stopped, so that one fails at once.
esperar_fila() {
    local fim=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$fim" ]; do
        [ -z "$(lpstat -W not-completed -o 2>/dev/null)" ] && return 0
        grep -q '\[Job [0-9]*\] Job stopped' "$servidor/log/error_log" 2>/dev/null &&
            falhar "print job stopped"
        sleep 0.25
    done
    lpstat -W not-completed -l -o
    falhar "print job still pending after 60 s"
}

# The report's lines that carry text, as the printed page reads.
cat >"$pasta/esperado.txt" <<'EOF'
Relatório de dados - NORDA/UDRO/Quivra
Data: 15/12/2026
Nome da Edificação: Edifício Sede
Endereço da Edificação: Rua das Flores, 100
Analista: Ana Souza
*Dimensões*
Comprimento: 20,00 metros
Largura: 10,00 metros
Pé direito: 3,00 metros
Número de pavimentos: 2 pavimentos
*Carga Interna*
Pessoas por pavimento: 10 pessoas
Potência instalada em iluminação: 12,00 W/m²
Potência instalada em equipamentos: 15,00 W/m²
*Janelas*
Tipo de vidro: Definido pelo usuário
Fator solar dos vidros: 87,00 %
Área de vidro na fachada: 40,00 %
Fator de projeção dos brises: 0,40
*Cobertura*
Tipo de cobertura: Definido pelo usuário
Transmitância: 2,00 W/m²K
Cor: Definido pelo usuário
Absortividade: 50,00 %
*Padrões de uso*
Horas de ocupação por dia: 10 horas
*Resultados intermediários*
Área da cobertura: 200,00 m²
Área total fachadas: 360,00 m²
Área total construída: 400,00 m²
*Resultados de Consumo*
Consumo anual: 188,35 KWh/m²
Consumo verão: 99,82 KWh/m²
Consumo inverno: 88,52 KWh/m²
------Termiva-NEV 1.0------
EOF

# Checks that the printed file has $1 pages, each the whole report.
conferir_paginas() {
    local paginas=$1 arquivo=$servidor/out/relatorio.pdf n
    [ -s "$arquivo" ] || falhar "nothing printed to $arquivo"
    pdftotext -layout -enc UTF-8 "$arquivo" "$pasta/out/relatorio.txt" || falhar "pdftotext could not read the printout"
    n=$(tr -cd '\f' <"$pasta/out/relatorio.txt" | wc -c)
    [ "$n" -eq "$paginas" ] || falhar "$n pages printed, $paginas expected"
    for p in $(seq 1 "$paginas"); do
        pdftotext -layout -enc UTF-8 -f "$p" -l "$p" "$arquivo" - |
            sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d' -e '/^\f$/d' >"$pasta/out/pagina-$p.txt"
        diff -u "$pasta/esperado.txt" "$pasta/out/pagina-$p.txt" || falhar "page $p of $paginas differs"
    done
}

# No printer at all: the command reports it and prints nothing.
saida=$("$programa" 1)
[ $? -eq 1 ] || falhar "with no printer installed: $saida"
[ "$saida" = "$ERRO" ] || falhar "with no printer installed the command said: $saida"
echo "no printer: \"$saida\""

lpadmin -p TermivaPDF -E -v "file://$servidor/out/relatorio.pdf" -P "$PPD" 2>"$pasta/log/lpadmin.err" ||
    falhar "lpadmin: $(cat "$pasta/log/lpadmin.err")"
lpadmin -d TermivaPDF || falhar "lpadmin -d"
lpstat -d

for copias in 1 3; do
    saida=$("$programa" "$copias") || falhar "printing $copias copies: exit $?, said: $saida"
    esperar_fila
    conferir_paginas "$copias"
    echo "$copias copies: $copias pages of the report"
done

# Two jobs, each one document under the report's name, of 1 and 3 pages.
concluidos=$(lpstat -W completed -o | wc -l)
[ "$concluidos" -eq 2 ] || falhar "$concluidos jobs completed, 2 expected"
printf 'job 1: total 1 {Relatório de análise}\njob 2: total 3 {Relatório de análise}\n' |
    diff -u - "$servidor/log/page_log" || falhar "unexpected page log"
cat "$servidor/log/page_log"
echo "PASSED"
