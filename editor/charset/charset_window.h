// The CharSet generator window. The composer reaches it through this call.
#pragma once

// Creates the CharSet generator window at start-up, hidden or shown and placed as the
// preferences say. Returns 0, or -1.
int CreateCharsetWindow() __attribute__((weak));
// Shows the CharSet generator window and makes it the active window.
void ShowCharsetWindow() __attribute__((weak));
