// The font configuration, loaded on the background worker while a program makes its first
// windows.
#include <fontconfig/fontconfig.h>

#include <utility>

#include "common/background.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace {

// The worker's ticket for the font configuration, 0 when none is loading or it was awaited.
// Reading the configuration and its caches is the largest single cost of the first text a
// program measures (a few milliseconds), and it needs nothing the program makes. It is awaited
// before anything can measure text: the font library would otherwise load its configuration a
// second time, in parallel, rather than wait for this one.
struct FontsAhead {
  int ticket = 0;
  ~FontsAhead() { AwaitBackground(ticket); }
} g_fonts_ahead;

}  // namespace

void LoadFontsAhead() {
  if (g_fonts_ahead.ticket == 0) g_fonts_ahead.ticket = RunInBackground([] { FcInit(); });
}

void AwaitFontsAhead() {
  // Once loaded, the configuration is never waited for again: every text measured asks.
  AwaitBackground(std::exchange(g_fonts_ahead.ticket, 0));
}
