// Entry of Velmor.Updater.
#include <new>

#include "common/hooks.h"
#include "common/process_limits.h"
#include "updater/updater_app.h"

int main(int argc, char** argv) {
  // Too few descriptors or too little memory would end the start-up by an abort deep in the
  // window system, or hang it: said here instead, before any of it starts.
  if (EnsureProcessLimits("Velmor.Updater", kUpdaterNeeds) != 0) return 1;
  // Memory that runs out where no step expects it ends the program with a message instead of
  // an abort.
  try {
    return RunUpdater(argc, argv);
  } catch (const std::bad_alloc&) {
    MessageBox("Velmor.Updater", "Out of memory.");
    return 1;
  }
}
