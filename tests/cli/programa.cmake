# SPDX-License-Identifier: GPL-3.0-or-later
# Runs termiva-nev-calc as a user would and checks its exit status and the
# exact bytes it writes. -DCALC=<program> -DPASTA=<this folder> -DCASO=<case>
set(cabecalho "nome,comprimento,largura,pe_direito,pavimentos,pessoas_pavimento,iluminacao,equipamentos,vidro,fator_solar,area_vidro,fator_projecao,cobertura,transmitancia,cor,absortividade,horas,area_cobertura,area_fachadas,area_construida,consumo_anual,consumo_verao,consumo_inverno,erro\r\n")
set(entrada "")
set(erros_esperada "")
# Without a CSV input the output follows the system's decimal mark: a point here.
set(ENV{LC_ALL} C.UTF-8)
if(CASO STREQUAL "exemplo")
  # The worked example's figures, worked out apart from the program.
  set(argumentos ${PASTA}/exemplo.tmv)
  set(status_esperado 0)
  set(saida_esperada "${cabecalho}Exemplo,20.00,10.00,3.00,2,10,12.00,15.00,,87.00,40.00,0.4,,2.00,,50.00,10,200.0000,360.0000,400.0000,188.3476,99.8242,88.5234,\r\n")
elseif(CASO STREQUAL "versao")
  set(argumentos --version)
  set(status_esperado 0)
  set(saida_esperada "termiva-nev-calc 1.0.1.1\n")
elseif(CASO STREQUAL "uso")
  set(argumentos --bla)
  set(status_esperado 2)
  set(saida_esperada "")
  set(erros_esperada "termiva-nev-calc: opção desconhecida: --bla (veja --help)\n")
elseif(CASO STREQUAL "entrada_padrao")
  # A regional spreadsheet on standard input, one row out of range, written in
  # the standard dialect on request.
  set(entrada "${CMAKE_CURRENT_BINARY_DIR}/entrada_padrao.csv")
  file(WRITE ${entrada} "horas;comprimento;largura;pe_direito;pavimentos;pessoas_pavimento;iluminacao;equipamentos;vidro;fator_solar;area_vidro;fator_projecao;cobertura;transmitancia;cor;absortividade\r\n10;20;10;3;2;10;12;15;;87;40;0,4;;2;;50\r\n10;20;10;3;2;10;12;15;;87;40;1,4;;2;;50\r\n")
  set(argumentos --formato padrao -)
  set(status_esperado 1)
  set(saida_esperada "${cabecalho},20,10,3,2,10,12,15,,87,40,0.4,,2,,50,10,200.0000,360.0000,400.0000,188.3476,99.8242,88.5234,\r\n,20,10,3,2,10,12,15,,87,40,1.4,,2,,50,10,,,,,,,Fator de projeção dos brises: Valor fora do intervalo 0 a 1\r\n")
elseif(CASO STREQUAL "listas_meta")
  # Catalogue entries named with accents through the real command line, the
  # hours, and the rows above the target left out with a count on stderr.
  set(argumentos --base ${PASTA}/exemplo.tmv --variar "vidro=Película reflexiva|Vidro verde 6mm"
                 --variar "horas=8|12" --meta 175)
  set(status_esperado 0)
  set(saida_esperada "${cabecalho}Exemplo,20.00,10.00,3.00,2,10,12.00,15.00,Película reflexiva,38,40.00,0.4,,2.00,,50.00,8,200.0000,360.0000,400.0000,124.0074,65.7239,58.2835,\r\nExemplo,20.00,10.00,3.00,2,10,12.00,15.00,Vidro verde 6mm,60,40.00,0.4,,2.00,,50.00,8,200.0000,360.0000,400.0000,129.2168,68.4849,60.7319,\r\n")
  set(erros_esperada "termiva-nev-calc: --meta 175: 2 de 4 linhas ficaram de fora (consumo acima da meta).\n")
elseif(CASO STREQUAL "entrada_padrao_e_saida")
  # Standard input redirected from the very file -o names: refused before
  # anything is written, and the file keeps every column.
  set(entrada "${CMAKE_CURRENT_BINARY_DIR}/entrada_e_saida.csv")
  set(conteudo "horas;comprimento;largura;pe_direito;pavimentos;pessoas_pavimento;iluminacao;equipamentos;vidro;fator_solar;area_vidro;fator_projecao;cobertura;transmitancia;cor;absortividade\r\n10;20;10;3;2;10;12;15;;87;40;0,4;;2;;50\r\n")
  file(WRITE ${entrada} "${conteudo}")
  # Named through a link where there are links.
  set(destino ${entrada})
  if(UNIX)
    set(destino "${CMAKE_CURRENT_BINARY_DIR}/ligacao_entrada_e_saida.csv")
    file(REMOVE ${destino})
    file(CREATE_LINK ${entrada} ${destino} SYMBOLIC)
  endif()
  set(argumentos - -o ${destino})
  set(status_esperado 2)
  set(saida_esperada "")
  set(erros_esperada "termiva-nev-calc: ${destino}: a saída não pode ser o arquivo da entrada padrão (-), que é uma das entradas.\n")
  set(intacto ${entrada})
else()
  message(FATAL_ERROR "caso desconhecido: ${CASO}")
endif()

# Compared as files, byte for byte: execute_process and file(READ) would both
# drop the carriage returns of the CRLF line ends.
set(arquivo_saida "${CMAKE_CURRENT_BINARY_DIR}/${CASO}.saida")
set(arquivo_erros "${CMAKE_CURRENT_BINARY_DIR}/${CASO}.erros")
if(NOT entrada AND WIN32)
  set(entrada NUL)
elseif(NOT entrada)
  set(entrada /dev/null)
endif()
execute_process(COMMAND ${CALC} ${argumentos} INPUT_FILE ${entrada}
                OUTPUT_FILE ${arquivo_saida} ERROR_FILE ${arquivo_erros} RESULT_VARIABLE status)
if(NOT status STREQUAL status_esperado)
  message(FATAL_ERROR "status ${status}, esperado ${status_esperado}")
endif()
foreach(fluxo saida erros)
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${CASO}.${fluxo}.esperada" "${${fluxo}_esperada}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                  "${CMAKE_CURRENT_BINARY_DIR}/${CASO}.${fluxo}.esperada"
                  "${CMAKE_CURRENT_BINARY_DIR}/${CASO}.${fluxo}"
                  RESULT_VARIABLE diferente)
  if(diferente)
    message(FATAL_ERROR "${fluxo} difere de ${CASO}.${fluxo}.esperada")
  endif()
endforeach()
if(intacto)
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${CASO}.intacto.esperado" "${conteudo}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                  "${CMAKE_CURRENT_BINARY_DIR}/${CASO}.intacto.esperado" "${intacto}"
                  RESULT_VARIABLE diferente)
  if(diferente)
    message(FATAL_ERROR "${intacto} mudou")
  endif()
endif()
