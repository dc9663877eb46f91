// Containers that hold and clip controls, scroll bars driven by the program, light picture
// buttons, tab rectangles and suspended painting: what the editor builds its scrollable panels
// from.
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QWheelEvent>

#include <cstring>
#include <utility>

#include "platform/platform_internal.h"

namespace {

template <typename T>
T* Control(int id, int type) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryControl || e->control_type != type) return nullptr;
  return static_cast<T*>(e->object);
}

// The widget new controls of the window go into: its client area, or a container of it.
QWidget* ParentWidget(int window, int container) {
  if (container == 0) return ClientOf(window);
  Entry* e = FindEntry(container);
  if (!e || e->kind != kEntryControl || e->control_type != kControlContainer || e->window != window)
    return nullptr;
  return static_cast<QWidget*>(e->object);
}

// The KeyCode of a key press a container reports, or 0 for a key that keeps its usual meaning.
int KeyCodeOf(const QKeyEvent* event) {
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
  switch (event->key()) {
    case Qt::Key_Left:
      return kKeyLeft;
    case Qt::Key_Right:
      return kKeyRight;
    case Qt::Key_Up:
      return kKeyUp;
    case Qt::Key_Down:
      return kKeyDown;
    case Qt::Key_Home:
      return kKeyHome;
    case Qt::Key_End:
      return kKeyEnd;
    case Qt::Key_PageUp:
      return kKeyPageUp;
    case Qt::Key_PageDown:
      return kKeyPageDown;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      return kKeyEnter;
    default:
      return 0;
  }
}

class Container : public QFrame {
 public:
  Container(QWidget* parent, int window, int id) : QFrame(parent), window_(window), id_(id) {}
  bool report_keys = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int key = report_keys ? KeyCodeOf(event) : 0;
    if (key == 0) {
      QFrame::keyPressEvent(event);
      return;
    }
    QueueEvent(kEventKey, window_, id_, key);
    event->accept();
  }
  void focusInEvent(QFocusEvent* event) override {
    QFrame::focusInEvent(event);
    if (report_keys) QueueEvent(kEventKey, window_, id_, kKeyFocusIn);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QFrame::focusOutEvent(event);
    if (report_keys) QueueEvent(kEventKey, window_, id_, kKeyFocusOut);
  }
  void wheelEvent(QWheelEvent* event) override {
    int steps = event->angleDelta().y() / 120;
    if (steps == 0) steps = event->angleDelta().y() > 0 ? 1 : event->angleDelta().y() < 0 ? -1 : 0;
    if (steps != 0) {
      QPoint p = event->position().toPoint();
      QueueEvent(kEventWheel, window_, id_, steps, p.x(), p.y());
    }
    event->accept();
  }

 private:
  int window_, id_;
};

// Paints a raised or pressed bevel around its image; no style machinery per button.
class PictureButton : public QWidget {
 public:
  PictureButton(QWidget* parent, int window, int id) : QWidget(parent), window_(window), id_(id) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  ShownPicture shown;
  bool focused = false;
  // Another identifier for the same widget; the press in progress, if any, is dropped.
  void Rebind(int id) {
    id_ = id;
    pressed_ = false;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QPalette& pal = palette();
    QRect r = rect();
    p.fillRect(r, hover_ ? pal.color(QPalette::Midlight) : pal.color(QPalette::Button));
    QColor light = pal.color(QPalette::Light), dark = pal.color(QPalette::Dark);
    if (pressed_) std::swap(light, dark);
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    if (!shown.image.isNull()) {
      const int shift = pressed_ ? 1 : 0;
      const QSize size = shown.image.size();
      const QRect area(
          QPoint((width() - size.width()) / 2 + shift, (height() - size.height()) / 2 + shift),
          size);
      DrawShownPicture(&p, area, r, &shown);
    }
    if (focused) {
      // Two lines on the bevel, around the image but never over it.
      p.setPen(pal.color(QPalette::Highlight));
      p.drawRect(r.adjusted(0, 0, -1, -1));
      p.drawRect(r.adjusted(1, 1, -2, -2));
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    QPoint at = event->position().toPoint();
    bool right = event->button() == Qt::RightButton;
    QueueEvent(right ? kEventRightDown : kEventLeftDown, window_, id_, 0, at.x(), at.y());
    if (event->button() == Qt::LeftButton) {
      pressed_ = true;
      update();
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    update();
    if (rect().contains(event->position().toPoint()))
      QueueEvent(kEventControl, window_, id_, kSubClicked);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    QPoint at = event->position().toPoint();
    QueueEvent(kEventMouseMove, window_, id_, 0, at.x(), at.y());
  }
  void enterEvent(QEnterEvent*) override {
    hover_ = true;
    update();
  }
  void leaveEvent(QEvent*) override {
    hover_ = false;
    pressed_ = false;
    update();
    // Whatever the pointer moves onto next may report no movement at all (a gap, a tab strip,
    // another control): the leaving tells the program that this button is no longer under it.
    QueueEvent(kEventMouseLeave, window_, id_);
  }

 private:
  int window_, id_;
  bool hover_ = false;
  bool pressed_ = false;
};

int ScrollRequestOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      return kScrollLineUp;
    case QAbstractSlider::SliderSingleStepAdd:
      return kScrollLineDown;
    case QAbstractSlider::SliderPageStepSub:
      return kScrollPageUp;
    case QAbstractSlider::SliderPageStepAdd:
      return kScrollPageDown;
    case QAbstractSlider::SliderMove:
      return kScrollThumbTrack;
    case QAbstractSlider::SliderToMinimum:
      return kScrollTop;
    case QAbstractSlider::SliderToMaximum:
      return kScrollBottom;
    default:
      return -1;
  }
}

}  // namespace

int AddContainer(int id, int window, int parent, int x, int y, int w, int h, bool framed) {
  QWidget* p = ParentWidget(window, parent);
  if (!p || FindEntry(id)) return -1;
  auto* c = new Container(p, window, id);
  if (framed) c->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  return RegisterControl(id, window, c, kControlContainer, x, y, w, h);
}

int AddScrollBar(int id, int window, bool vertical, int x, int y, int w, int h) {
  QWidget* p = ClientOf(window);
  if (!p || FindEntry(id)) return -1;
  auto* bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, p);
  // The bar only reports what the user asked for; the position it then takes is the program's.
  QObject::connect(bar, &QAbstractSlider::actionTriggered, [=](int action) {
    int request = ScrollRequestOf(action);
    if (request >= 0) QueueEvent(kEventScroll, window, id, request, bar->sliderPosition());
  });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, [=] {
    QueueEvent(kEventScroll, window, id, kScrollThumbPosition, bar->sliderPosition());
  });
  return RegisterControl(id, window, bar, kControlScrollBar, x, y, w, h);
}

void SetScrollBar(int id, int minimum, int maximum, int page, int position) {
  auto* bar = Control<QScrollBar>(id, kControlScrollBar);
  if (!bar) return;
  bar->blockSignals(true);
  bar->setRange(minimum, maximum > minimum ? maximum : minimum);
  bar->setPageStep(page > 0 ? page : 1);
  bar->setSingleStep(10);
  bar->setValue(position);
  bar->setEnabled(maximum > minimum);
  bar->blockSignals(false);
}

int ScrollBarPosition(int id) {
  auto* bar = Control<QScrollBar>(id, kControlScrollBar);
  return bar ? bar->value() : 0;
}

int ScrollBarExtent() {
  return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

int AddPictureButton(int id, int window, int container, int x, int y, int w, int h) {
  QWidget* p = ParentWidget(window, container);
  if (!p || FindEntry(id)) return -1;
  return RegisterControl(id, window, new PictureButton(p, window, id), kControlPictureButton, x, y,
                         w, h);
}

void SetPictureButtonImage(int id, const uint8_t* rgb, int width, int height) {
  auto* b = Control<PictureButton>(id, kControlPictureButton);
  if (!b) return;
  if (!rgb || width <= 0 || height <= 0) {
    SetShownImage(&b->shown, QImage());
  } else {
    // One copy of the caller's lines; the image is drawn as it is on every paint.
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
      std::memcpy(image.scanLine(y), rgb + static_cast<size_t>(y) * width * 3,
                  static_cast<size_t>(width) * 3);
    SetShownImage(&b->shown, image);
  }
  b->update();
}

int RebindPictureButton(int id, int new_id) {
  auto* b = Control<PictureButton>(id, kControlPictureButton);
  if (!b) return -1;
  if (new_id == id) return 0;
  if (FindEntry(new_id)) return -1;
  const Entry entry = *FindEntry(id);
  // The registry's clean-up at destruction names the old identifier; the new one brings its own.
  QObject::disconnect(b, &QObject::destroyed, nullptr, nullptr);
  ForgetEntry(id);
  if (b->underMouse()) QueueEvent(kEventMouseLeave, entry.window, id);
  b->Rebind(new_id);
  RegisterEntry(new_id, entry);
  return 0;
}

QImage PictureButtonImage(int id) {
  auto* b = Control<PictureButton>(id, kControlPictureButton);
  return b ? b->shown.image : QImage();
}

void SetPictureButtonFocus(int id, bool focused) {
  auto* b = Control<PictureButton>(id, kControlPictureButton);
  if (!b || b->focused == focused) return;
  b->focused = focused;
  b->update();
}

int ReportKeys(int container) {
  auto* c = Control<Container>(container, kControlContainer);
  if (!c) return -1;
  c->report_keys = true;
  c->setFocusPolicy(Qt::StrongFocus);
  return 0;
}

int TabRect(int id, int index, int* x, int* y, int* w, int* h) {
  auto* t = Control<QTabBar>(id, kControlTab);
  if (!t || index < 0 || index >= t->count()) return -1;
  QRect r = t->tabRect(index);
  *x = r.x();
  *y = r.y();
  *w = r.width();
  *h = r.height();
  return 0;
}

void SetWindowRedraw(int id, bool on) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryWindow) return;
  auto* w = static_cast<QWidget*>(e->object);
  w->setUpdatesEnabled(on);
  if (on) w->update();
}

int ControlRect(int id, int* x, int* y, int* w, int* h) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryControl) return -1;
  QRect r = static_cast<QWidget*>(e->object)->geometry();
  *x = r.x();
  *y = r.y();
  *w = r.width();
  *h = r.height();
  return 0;
}

bool ControlVisible(int id) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryControl) return false;
  // isVisible() also asks the window to be shown; a hidden window's controls count by their own
  // state and their containers'.
  auto* w = static_cast<QWidget*>(e->object);
  QWidget* window = w->window();
  for (; w != nullptr && w != window; w = w->parentWidget())
    if (w->isHidden()) return false;
  return true;
}

void SetClientSize(int id, int width, int height) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryWindow) return;
  static_cast<QWidget*>(e->object)->resize(width, height + e->menu_height);
}
