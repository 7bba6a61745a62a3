#include "app/programa.h"

int main(int argc, char **argv) { return termiva::ExecutarPrograma(argc, argv); }
