# SPDX-License-Identifier: GPL-3.0-or-later
# The source package (debian/changelog) and cpack's changelog name the project's version in
# their first entry: dpkg-buildpackage takes the package's version from there, not from CMake.
foreach(changelog IN LISTS CHANGELOGS)
  file(STRINGS ${changelog} primeira LIMIT_COUNT 1)
  if(NOT primeira MATCHES "^termiva-nev \\(([^)]+)\\) ")
    message(FATAL_ERROR "${changelog}: a primeira linha não é uma entrada de termiva-nev: ${primeira}")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL VERSAO)
    message(FATAL_ERROR "${changelog}: versão ${CMAKE_MATCH_1}, o projeto é ${VERSAO}")
  endif()
endforeach()
