# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack before it makes a package. Without dpkg-shlibdeps CPack would only warn and
# write a .deb that names none of the Qt libraries it needs; stop instead, whatever way cpack
# was started (scripts/package or by hand), and on the machine that actually makes the package.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
  find_program(TERMIVA_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT TERMIVA_DPKG_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps não foi encontrado: instale o pacote dpkg-dev "
                        "(sudo apt-get install dpkg-dev) ou use ./scripts/package.")
  endif()
  # CPack finds the binaries to pass to dpkg-shlibdeps with file(1).
  find_program(TERMIVA_FILE file)
  if(NOT TERMIVA_FILE)
    message(FATAL_ERROR "O programa file não foi encontrado: instale o pacote file "
                        "(sudo apt-get install file) ou use ./scripts/package.")
  endif()
endif()
