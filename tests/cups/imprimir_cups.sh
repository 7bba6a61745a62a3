#!/usr/bin/env bash
# Runs the whole road of the worked example through the real windows, prints
# it through a real CUPS queue and reads the pages back.
#
# A private cupsd runs from PASTA (its own configuration, spool, state and
# logs), reached only through CUPS_SERVER and CUPS_SERVERROOT, so the system's
# own CUPS setup and printers are never read or changed. Its one queue uses the
# "Generic PDF Printer" PPD of cups-filters and writes to a file.
#
# Usage: imprimir_cups.sh PROGRAMA PASTA
# Exit status: 0 passed, 1 failed, 77 skipped (no CUPS or no PDF driver here).
set -u

programa=$1
pasta=$2
readonly PULAR=77
readonly PPD=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
readonly ERRO='Erro de Impressão! Verifique se a impressora está pronta'

pular() { echo "SKIPPED: $*"; exit "$PULAR"; }
falhar() {
    echo "FAILED: $*"
    [ -f "$pasta/log/error_log" ] && { echo '--- cupsd error_log (tail) ---'; tail -n 30 "$pasta/log/error_log"; }
    exit 1
}

for ferramenta in cupsd lpadmin lpstat pdftotext; do
    command -v "$ferramenta" >/dev/null 2>&1 || pular "$ferramenta not installed"
done
[ -r "$PPD" ] || pular "no Generic PDF Printer PPD ($PPD; Debian package cups-filters)"

rm -rf "$pasta"
mkdir -p "$pasta"/{conf,spool/tmp,cache,state,log,out,home} || falhar "cannot create $pasta"

# A Unix socket path must stay short; a deep build folder gets one under /tmp.
soquete=$pasta/cups.sock
pasta_soquete=
if [ ${#soquete} -gt 100 ]; then
    pasta_soquete=$(mktemp -d /tmp/termiva-cups.XXXXXX) || falhar "mktemp"
    soquete=$pasta_soquete/cups.sock
fi

cat >"$pasta/cups-files.conf" <<EOF
FileDevice Yes
ServerRoot $pasta/conf
RequestRoot $pasta/spool
TempDir $pasta/spool/tmp
CacheDir $pasta/cache
StateDir $pasta/state
ErrorLog $pasta/log/error_log
AccessLog $pasta/log/access_log
PageLog $pasta/log/page_log
Printcap $pasta/printcap
ServerKeychain $pasta/ssl
Sandboxing Relaxed
EOF
cat >"$pasta/cupsd.conf" <<EOF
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
export CUPS_SERVER=$soquete CUPS_SERVERROOT=$pasta/conf HOME=$pasta/home
unset PRINTER LPDEST

cupsd -f -c "$pasta/cupsd.conf" -s "$pasta/cups-files.conf" >"$pasta/log/cupsd.out" 2>&1 &
pid_cupsd=$!
parar() {
    kill "$pid_cupsd" 2>/dev/null && wait "$pid_cupsd" 2>/dev/null
    [ -n "$pasta_soquete" ] && rm -rf "$pasta_soquete"
}
trap parar EXIT

pronto=0
for _ in $(seq 1 40); do
    kill -0 "$pid_cupsd" 2>/dev/null || break
    [ -S "$soquete" ] && LC_ALL=C lpstat -r 2>/dev/null | grep -q '^scheduler is running' && { pronto=1; break; }
    sleep 0.25
done
if [ "$pronto" != 1 ]; then
    cat "$pasta/log/cupsd.out" "$pasta/log/error_log" 2>/dev/null | tail -n 20
    pular "the private cupsd did not start"
fi

# Waits (at most 60 s) until every job has left the queue.
esperar_fila() {
    for _ in $(seq 1 240); do
        [ -z "$(lpstat -W not-completed -o 2>/dev/null)" ] && return 0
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
    local paginas=$1 arquivo=$pasta/out/relatorio.pdf n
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

lpadmin -p TermivaPDF -E -v "file://$pasta/out/relatorio.pdf" -P "$PPD" 2>"$pasta/log/lpadmin.err" ||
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
    diff -u - "$pasta/log/page_log" || falhar "unexpected page log"
cat "$pasta/log/page_log"
echo "PASSED"
