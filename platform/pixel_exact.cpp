// How every picture control and picture button puts its image on the screen: pixel-exact at any
// device pixel ratio, each picture pixel a square of whole device pixels and no colour blended.
#include <QLabel>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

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
}

namespace {

// One picture of those drawn as one: where its image lies at ratio 1, in the painted widget.
struct Tile {
  QRect area;
  ShownPicture* shown;
};

// Draws the tiles as one picture: their common grain and block, the whole of them centred in the
// device pixels of the rectangle they cover together, each tile in its place in it.
void DrawTiles(QPainter* p, const std::vector<Tile>& tiles, const QRect& control) {
  QRect all;
  for (const Tile& t : tiles) all = all.united(t.area);
  if (all.isEmpty()) return;
  // Our widgets' painters only scale by the device pixel ratio and translate.
  const QTransform to_device = p->deviceTransform();
  const double ratio = to_device.m11();
  const QRectF device = to_device.mapRect(QRectF(all));
  const int left = static_cast<int>(std::lround(device.left()));
  const int top = static_cast<int>(std::lround(device.top()));
  const int area_width = static_cast<int>(std::lround(device.right())) - left;
  const int area_height = static_cast<int>(std::lround(device.bottom())) - top;
  // A whole ratio draws each image pixel as a square of it; only a fractional one needs the
  // coarser grid a doubled picture is made of, so that 1.5 shows its pixels as squares of three.
  int grain = 0;
  for (const Tile& t : tiles) {
    if (WholeRatio(ratio)) break;
    if (t.shown->grain == 0) t.shown->grain = GrainOf(t.shown->image);
    grain = std::gcd(grain, t.shown->grain);
    grain = std::gcd(grain, std::gcd(t.area.x() - all.x(), t.area.y() - all.y()));
  }
  grain = std::max(1, grain);
  // Tiles that leave gaps between them would not fit one grid of squares.
  if (all.width() % grain != 0 || all.height() % grain != 0) grain = 1;
  const PicturePlan plan =
      PlanPicture(ratio, grain, all.width() / grain, all.height() / grain, area_width, area_height);
  const QTransform to_logical = to_device.inverted();
  p->save();
  p->setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (tiles.size() > 1 || !control.contains(all)) p->setClipRect(control, Qt::IntersectClip);
  for (const Tile& t : tiles) {
    const QImage& image = t.shown->image;
    const QSize size(image.width() / grain * plan.block, image.height() / grain * plan.block);
    const QImage* drawn = &image;
    if (size != image.size()) {
      if (t.shown->scaled.size() != size)
        t.shown->scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
      drawn = &t.shown->scaled;
    }
    const int x = left + plan.x + (t.area.x() - all.x()) / grain * plan.block;
    const int y = top + plan.y + (t.area.y() - all.y()) / grain * plan.block;
    // Drawn in device pixels, one to one: the painter's own scale would resample it.
    const QPointF at = to_logical.map(QPointF(x, y));
    if (ratio == 1) {
      p->drawImage(at, *drawn);
    } else {
      QImage one_to_one = *drawn;
      one_to_one.setDevicePixelRatio(ratio);
      p->drawImage(at, one_to_one);
    }
  }
  p->restore();
}

// A picture control: a label for its text, its image drawn pixel-exact instead of the label's
// scaled pixmap. Pictures that adjoin (the CharSet sheet's cells, the about window's title in
// four parts) are drawn as one picture, which keeps them joined where whole squares leave room
// around a picture.
class PictureLabel : public QLabel {
 public:
  explicit PictureLabel(QWidget* parent) : QLabel(parent) {}
  ShownPicture shown;

  // This picture and those joined to it, directly or through each other.
  std::vector<PictureLabel*> Group() {
    std::vector<PictureLabel*> group = {this};
    QWidget* parent = parentWidget();
    if (!parent || shown.image.isNull()) return group;
    std::vector<PictureLabel*> others;
    for (QObject* child : parent->children()) {
      auto* label = dynamic_cast<PictureLabel*>(child);
      if (label && label != this && !label->isHidden() && !label->shown.image.isNull())
        others.push_back(label);
    }
    for (size_t i = 0; i < group.size(); ++i) {
      const QRect reach = group[i]->ImageArea().adjusted(-1, -1, 1, 1);
      for (PictureLabel*& other : others)
        if (other && reach.intersects(other->ImageArea())) {
          group.push_back(other);
          other = nullptr;
        }
    }
    return group;
  }
  // Where the label put its pixmap: the top-left corner of its contents, in its parent.
  QRect ImageArea() const {
    return QRect(geometry().topLeft() + contentsRect().topLeft(), shown.image.size());
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (shown.image.isNull()) {
      QLabel::paintEvent(event);
      return;
    }
    const std::vector<PictureLabel*> group = Group();
    std::vector<Tile> tiles;
    for (PictureLabel* label : group)
      tiles.push_back({label->ImageArea().translated(-pos()), &label->shown});
    QPainter p(this);
    DrawTiles(&p, tiles, rect());
  }
};

}  // namespace

void DrawShownPicture(QPainter* p, const QRect& area, const QRect& control, ShownPicture* shown) {
  if (shown->image.isNull() || area.isEmpty()) return;
  DrawTiles(p, {{area, shown}}, control);
}

QLabel* NewPictureLabel(QWidget* parent) {
  return new PictureLabel(parent);
}

void UpdatePictureGroup(QWidget* picture) {
  auto* label = dynamic_cast<PictureLabel*>(picture);
  if (!label) return;
  for (PictureLabel* member : label->Group()) member->update();
}

ShownPicture* ShownPictureOf(QWidget* picture) {
  auto* label = dynamic_cast<PictureLabel*>(picture);
  return label ? &label->shown : nullptr;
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
