// The program's wiring: every hook, service, window method and control event
// that one subsystem offers another, bound once at start-up. main() calls it
// before Main; tests call the same function to run what the program runs.
#pragma once

namespace bp {

// Binds every subsystem's routines into the hooks, the services, the
// windows' method slots and the controls' event handlers.
void ConnectProgram();

}  // namespace bp
