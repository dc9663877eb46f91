// What a window asks of a window manager beyond Qt's window flags: a captioned window is wide
// enough for its title (the hints against resizing are in x11_hints.cpp).
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <string>

#include "platform/platform_internal.h"

int TitleMargin(const std::string& title, int client_width) {
  AwaitFontsAhead();
  QFont font = QGuiApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  // Room for the window manager's icon and up to three caption buttons, with their spacing, beside
  // the text, measured in the application's font, which is at least as large as a window manager's
  // caption font.
  const int needed = metrics.horizontalAdvance(ToQt(title)) + 8 * metrics.height();
  return std::max(0, (needed - client_width + 1) / 2);
}
