// The font configuration, loaded on a second thread while a program makes its first windows.
#include <fontconfig/fontconfig.h>

#include <system_error>
#include <thread>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace {

// Reading the font configuration and its caches is the largest single cost of the first text a
// program measures (a few milliseconds), and it needs nothing the program makes. The thread is
// joined before anything can measure text: the font library would otherwise load its
// configuration a second time, in parallel, rather than wait for this one. A program that ends
// before it shows any text joins it on the way out.
struct FontsAhead {
  std::thread thread;
  ~FontsAhead() {
    if (thread.joinable()) thread.join();
  }
} g_fonts_ahead;

}  // namespace

void LoadFontsAhead() {
  if (g_fonts_ahead.thread.joinable()) return;
  try {
    g_fonts_ahead.thread = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // Without a thread the configuration loads with the first text, as it always could.
  }
}

void AwaitFontsAhead() {
  if (g_fonts_ahead.thread.joinable()) g_fonts_ahead.thread.join();
}
