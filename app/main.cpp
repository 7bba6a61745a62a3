// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/programa.h"

// Passes the arguments on and returns ExecutarPrograma's result as exit code.
int main(int argc, char **argv) { return termiva::ExecutarPrograma(argc, argv); }
