// How every picture control and picture button puts its image on the screen: pixel-exact at any
// device pixel ratio, each picture pixel a square of whole device pixels and no colour blended.
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include "platform/platform_internal.h"

namespace {

// Ratios this close to a whole number are that number: 1.5 * 2 comes out as 3.0000000000000004.
constexpr double kRatioSlack = 1e-6;

bool WholeRatio(double ratio) {
  return std::fabs(ratio - std::round(ratio)) < kRatioSlack;
}

// True when every k x k square of the image, from the top-left, is of one colour.
bool MadeOfSquares(const QImage& image, int k) {
  if (image.width() % k != 0 || image.height() % k != 0) return false;
  for (int y = 0; y < image.height(); ++y) {
    const int row = y - y % k;
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != image.pixel(x - x % k, row)) return false;
  }
  return true;
}

// The largest k up to kLargestGrain whose squares the image is made of; 1 for most pictures.
constexpr int kLargestGrain = 8;
int GrainOf(const QImage& image) {
  for (int k = kLargestGrain; k > 1; --k)
    if (MadeOfSquares(image, k)) return k;
  return 1;
}

}  // namespace

PicturePlan PlanPicture(double ratio, int grain, int source_width, int source_height,
                        int area_width, int area_height) {
  PicturePlan plan;
  if (source_width <= 0 || source_height <= 0) return plan;
  // As large as the ratio asks for, and no larger than the area holds in whole squares: its
  // edges are rounded to device pixels, and 48 pixels at 1.5 may take 71 of them.
  int block = static_cast<int>(std::floor(ratio * grain + kRatioSlack));
  block = std::min({block, area_width / source_width, area_height / source_height});
  plan.block = std::max(1, block);
  plan.width = source_width * plan.block;
  plan.height = source_height * plan.block;
  plan.x = std::max(0, (area_width - plan.width) / 2);
  plan.y = std::max(0, (area_height - plan.height) / 2);
  return plan;
}

void SetShownImage(ShownPicture* shown, const QImage& image) {
  shown->image = image;
  shown->grain = 0;
  shown->scaled = QImage();
  shown->scaled_block = 0;
}

void DrawShownPicture(QPainter* p, const QRect& area, const QRect& control, ShownPicture* shown) {
  const QImage& image = shown->image;
  if (image.isNull() || area.isEmpty()) return;
  // Our widgets' painters only scale by the device pixel ratio and translate.
  const QTransform to_device = p->deviceTransform();
  const double ratio = to_device.m11();
  const bool clipped = !control.contains(area);
  const QRectF device = to_device.mapRect(QRectF(area));
  const int left = static_cast<int>(std::lround(device.left()));
  const int top = static_cast<int>(std::lround(device.top()));
  const int area_width = static_cast<int>(std::lround(device.right())) - left;
  const int area_height = static_cast<int>(std::lround(device.bottom())) - top;
  // A whole ratio draws each image pixel as a square of it; only a fractional one needs the
  // coarser grid a doubled picture is made of, so that 1.5 shows its pixels as squares of three.
  if (!WholeRatio(ratio) && shown->grain == 0) shown->grain = GrainOf(image);
  const int grain = WholeRatio(ratio) ? 1 : shown->grain;
  const PicturePlan plan = PlanPicture(ratio, grain, image.width() / grain, image.height() / grain,
                                       area_width, area_height);
  const QImage* drawn = &image;
  if (plan.width != image.width() || plan.height != image.height()) {
    if (shown->scaled_block != plan.block || shown->scaled.isNull()) {
      shown->scaled =
          image.scaled(plan.width, plan.height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
      shown->scaled_block = plan.block;
    }
    drawn = &shown->scaled;
  }
  // Drawn in device pixels, one to one: the painter's own scale would resample it.
  p->save();
  p->setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (clipped) p->setClipRect(control, Qt::IntersectClip);
  const QPointF at = to_device.inverted().map(QPointF(left + plan.x, top + plan.y));
  if (ratio == 1) {
    p->drawImage(at, *drawn);
  } else {
    QImage one_to_one = *drawn;
    one_to_one.setDevicePixelRatio(ratio);
    p->drawImage(at, one_to_one);
  }
  p->restore();
}

// [SECTION] Read-back

int RenderClientArea(int window, double ratio, std::vector<uint8_t>* rgb, int* width, int* height) {
  QWidget* client = ClientOf(window);
  if (!client || ratio <= 0) return -1;
  QImage image(static_cast<int>(std::ceil(client->width() * ratio - kRatioSlack)),
               static_cast<int>(std::ceil(client->height() * ratio - kRatioSlack)),
               QImage::Format_RGB888);
  if (image.isNull()) return -1;
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::black);
  client->render(&image);
  *width = image.width();
  *height = image.height();
  rgb->resize(static_cast<size_t>(*width) * *height * 3);
  for (int y = 0; y < *height; ++y)
    std::copy_n(image.constScanLine(y), static_cast<size_t>(*width) * 3,
                rgb->data() + static_cast<size_t>(y) * *width * 3);
  return 0;
}
