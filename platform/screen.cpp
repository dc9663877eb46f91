// Reading the screen's pixels.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

#include "platform/platform_internal.h"

int GrabScreen(int x, int y, int width, int height, std::vector<uint8_t>* rgb) {
  if (width <= 0 || height <= 0) {
    rgb->clear();
    return -1;
  }
  rgb->assign(static_cast<size_t>(width) * height * 3, 0);
  // The offscreen platform of the tests has windows but no screen to read.
  if (QGuiApplication::platformName() == "offscreen") return -1;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return -1;
  // Only the part on the screen is read, into its place in the rectangle.
  const QRect wanted(x, y, width, height);
  const QRect geometry = screen->geometry();
  const QRect part = wanted.intersected(geometry);
  if (part.isEmpty()) return 0;
  QPixmap grab = screen->grabWindow(0, part.x() - geometry.x(), part.y() - geometry.y(),
                                    part.width(), part.height());
  if (grab.isNull()) return -1;
  QImage image = grab.toImage().convertToFormat(QImage::Format_RGB888);
  const int rows = std::min(image.height(), part.height());
  const int columns = std::min(image.width(), part.width());
  for (int j = 0; j < rows; ++j) {
    const size_t at = (static_cast<size_t>(part.y() - y + j) * width + (part.x() - x)) * 3;
    std::copy_n(image.constScanLine(j), static_cast<size_t>(columns) * 3, rgb->data() + at);
  }
  return 0;
}
