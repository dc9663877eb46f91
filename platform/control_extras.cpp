// Small additions to controls: the link cursor, wrapping texts and the windows' fill colour.
#include <QApplication>
#include <QLabel>
#include <QPalette>

#include "platform/platform_internal.h"

void SetControlHandCursor(int id) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryControl) return;
  static_cast<QWidget*>(e->object)->setCursor(Qt::PointingHandCursor);
}

void SetTextWrap(int id, bool wrap) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryControl) return;
  auto* label = qobject_cast<QLabel*>(static_cast<QWidget*>(e->object));
  if (!label) return;
  label->setWordWrap(wrap);
  // A box of several lines reads from its top, with a little room inside its border.
  Qt::Alignment horizontal = label->alignment() & Qt::AlignHorizontal_Mask;
  label->setAlignment(horizontal | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
  label->setMargin(wrap ? 4 : 0);
  FitTextToWidth(label);
}

int WindowBackgroundColor() {
  QColor c = QApplication::palette().color(QPalette::Window);
  return c.red() + 256 * c.green() + 65536 * c.blue();
}

void ControlPlacement(int id, int* x, int* y, int* width, int* height) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryControl) return;
  QRect r = static_cast<QWidget*>(e->object)->geometry();
  *x = r.x();
  *y = r.y();
  *width = r.width();
  *height = r.height();
}
