#pragma once

#include <functional>

namespace termiva {

class TfrmPrincipal;

// The whole program: start-up, the six windows, the message loop.
// aoMostrar runs once the main window is on screen (benchmarks use it to stop).
int ExecutarPrograma(int &argc, char **argv,
                     const std::function<void(TfrmPrincipal &)> &aoMostrar = {});

} // namespace termiva
