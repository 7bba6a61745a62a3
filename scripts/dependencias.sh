# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/run, scripts/test and scripts/package: installs, from Debian's packages,
# whatever the build and the tests need and the machine does not have yet.

PACOTES_BUILD=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n
               qt6-charts-dev libqt6opengl6-dev
               libgl-dev fonts-liberation fontconfig)
# qt6-base-private-dev: the widget tests switch Qt's accessibility on offscreen.
PACOTES_TESTE=(libgtest-dev libgmock-dev libbenchmark-dev qt6-base-private-dev clang-format xvfb xauth
              cups-daemon cups-client cups-filters poppler-utils
              appstream desktop-file-utils lld
              # tests/planilha: the CSV files opened in LibreOffice Calc, from a Python script
              libreoffice-calc-nogui python3)
# Making the .deb (debian/control's build dependencies beyond PACOTES_BUILD): dpkg-buildpackage
# and debhelper, file(1) and dpkg-shlibdeps (which also serve cpack), build-essential (which
# dpkg-buildpackage requires of every build, though no package lists it), and what the tests the
# package build runs need.
PACOTES_PACOTE=(file dpkg-dev debhelper build-essential libgtest-dev libgmock-dev
                qt6-base-private-dev appstream desktop-file-utils)

instalar_pacotes() {
    local faltam=()
    for pacote in "$@"; do
        dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null | grep -q 'install ok installed' ||
            faltam+=("$pacote")
    done
    [ ${#faltam[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Faltam os pacotes: ${faltam[*]}" >&2
            echo "Instale-os como root e rode o comando de novo:" >&2
            echo "  su -c 'apt-get install ${faltam[*]}'" >&2
            echo "(ou instale o sudo e dê a este usuário permissão para usá-lo)." >&2
            return 2
        fi
        sudo=(sudo)
    fi
    echo "Instalando: ${faltam[*]}"
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${faltam[@]}"
}
