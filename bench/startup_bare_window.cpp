// The bare window the editor's start-up is measured against (bench/gui_startup_bench.cpp): a
// program of its own on the platform layer alone, so that it loads only what any program with a
// window on that layer loads. It opens one empty window and, once its loop first waits, writes
// its resident size in kilobytes to descriptor 3 and ends.
#include <cstdlib>

#include "bench/startup_child.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return RunBareWindow(argc, argv);
}
