// The font configuration, loaded on the background worker while a program makes its first
// windows.
#include <fontconfig/fontconfig.h>

#include <utility>

#include "common/background.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_state.h"

void LoadFontsAhead() {
  int& ticket = g_platform->fonts_ahead.ticket;
  if (ticket == 0) ticket = RunInBackground([] { FcInit(); });
}

void AwaitFontsAhead() {
  // Once loaded, the configuration is never waited for again: every text measured asks.
  AwaitBackground(std::exchange(g_platform->fonts_ahead.ticket, 0));
}
