// Controls inside windows: buttons, texts, lists, number fields, track bars, tabs, pictures and
// the log tree; each change a user makes becomes a control event.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/platform_internal.h"

namespace {

// An option button's exclusive group: a child of the window's client area, found by its name,
// so it goes with the window.
QButtonGroup* OptionGroup(QWidget* client, int group) {
  QString name = QStringLiteral("velmor_group_%1").arg(group);
  auto* g = client->findChild<QButtonGroup*>(name, Qt::FindDirectChildrenOnly);
  if (!g) {
    g = new QButtonGroup(client);
    g->setObjectName(name);
  }
  return g;
}

template <typename T>
T* Control(int id, int type) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryControl || e->control_type != type) return nullptr;
  return static_cast<T*>(e->object);
}

int TypeOf(int id) {
  Entry* e = FindEntry(id);
  return e && e->kind == kEntryControl ? e->control_type : 0;
}

QImage ImageFromRgb(const uint8_t* rgb, int width, int height, int transparent) {
  QImage image(width, height, transparent >= 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) return image;
  for (int y = 0; y < height; ++y) {
    // Written through the line, not pixel by pixel: every thumbnail of a panel comes this way.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const uint8_t* p = rgb + 3 * static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x, p += 3) {
      const int value = p[0] | (p[1] << 8) | (p[2] << 16);
      line[x] = value == transparent ? qRgba(0, 0, 0, 0) : qRgb(p[0], p[1], p[2]);
    }
  }
  return image;
}

}  // namespace

// [SECTION] Fitting texts
// The windows' layouts have fixed widths made for short English words; a longer translation
// ("Portée de la sélection multiple" on a 150-pixel label) would be cut off. Such a control gets
// a smaller or narrower font of its own, but never one below 8 points nor letters squeezed past
// the system's own condensed face: those read as a 6-pixel blur. What still does not fit is cut
// with an ellipsis, and the control's tool tip carries the whole text. A text that fits inherits
// the window's font again and shows whole.

namespace {

constexpr double kSmallestTextPoints = 8;
// No control of the fixed layouts holds more lines, or more characters in a line: a longer text
// cannot fit in any font and gets the smallest one unmeasured, so that fitting a text of
// megabytes costs no more than fitting a word.
constexpr int kLongestFittedLines = 16;
constexpr qsizetype kLongestFittedLine = 256;
// Properties of a fitted control: the whole text while an elided one shows, and the tool tip
// the program gave it, which the whole text joins while the text is cut.
constexpr char kWholeText[] = "velmor_whole_text";
constexpr char kOwnToolTip[] = "velmor_own_tool_tip";

// True when a line of the text is longer, or it has more lines, than any control holds.
bool TooLongToFit(const QString& text) {
  qsizetype start = 0;
  for (int line = 0; line < kLongestFittedLines; ++line) {
    qsizetype end = text.indexOf(QLatin1Char('\n'), start);
    if (end < 0) return text.size() - start > kLongestFittedLine;
    if (end - start > kLongestFittedLine) return true;
    start = end + 1;
  }
  return true;
}

// The width of the text's widest line in the font.
int TextWidth(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// Pixels of the control's width that its text cannot use: indicator, margins, frame. The style's
// own size hint says it, but for push buttons, whose hint never goes below a minimum width.
int TextDecoration(QWidget* w, const QString& shown) {
  if (qobject_cast<QPushButton*>(w)) {
    QStyle* style = w->style();
    return style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) + 2;
  }
  return w->sizeHint().width() - TextWidth(w->font(), shown);
}

// The text the control holds, whole even while an elided one shows.
QString WholeText(QWidget* w) {
  const QVariant whole = w->property(kWholeText);
  if (whole.isValid()) return whole.toString();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  return QString();
}

// The whole text as drawn: a button shows "&&" as "&" and a single "&" not at all. Empty for
// texts that are not fitted (wrapped or rich labels).
QString ShownText(QWidget* w) {
  if (qobject_cast<QAbstractButton*>(w)) {
    QString text = WholeText(w);
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
  }
  if (auto* label = qobject_cast<QLabel*>(w))
    return label->wordWrap() || label->textFormat() == Qt::RichText ? QString() : WholeText(w);
  return QString();
}

// What fitting decided: the font, and the room the text has in it when it does not fit there
// (0 when it fits, or when the control has no room to measure yet).
struct TextFit {
  QFont font;
  int cut_to = 0;
};

// The font the control's text fits in: the inherited one when the text fits there, else a
// narrower, then smaller one down to the smallest readable; the inherited font when there is no
// text to fit.
TextFit FitText(QWidget* w, const QFont& inherited) {
  const QString text = ShownText(w);
  if (text.isEmpty()) return {inherited};
  AwaitFontsAhead();  // measured from here on
  QFont font = inherited;
  const int smallest = SmallestTextPixels();
  // A control that reaches past its window's edge shows only its part inside.
  int shown = w->width();
  if (QWidget* parent = w->parentWidget()) shown = std::min(shown, parent->width() - w->x());
  if (TooLongToFit(text)) {
    font.setPixelSize(smallest);
    font.setStretch(QFont::SemiCondensed);
    return {font, std::max(1, shown - TextDecoration(w, QString()))};
  }
  const int room = shown - TextDecoration(w, text);
  if (room <= 0 || TextWidth(inherited, text) <= room) return {inherited};
  // The system's condensed face first, then smaller letters: a condensed 11-pixel text reads
  // better than a normal 9-pixel one. Narrower than that face is a squeezed copy of it.
  const int natural = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  for (int pixels = std::max(natural, smallest); pixels >= smallest; --pixels) {
    font.setPixelSize(pixels);
    font.setStretch(QFont::SemiCondensed);
    if (TextWidth(font, text) <= room) return {font};
  }
  return {font, room};
}

// Each line of the text cut with an ellipsis to the room (lines and characters past what any
// control holds are dropped first, so that a text of megabytes is not measured).
QString ElidedText(const QString& text, const QFont& font, int room) {
  const QFontMetrics metrics(font);
  QStringList lines = text.split(QLatin1Char('\n'));
  if (lines.size() > kLongestFittedLines) lines = lines.mid(0, kLongestFittedLines);
  for (QString& line : lines)
    line = metrics.elidedText(line.left(kLongestFittedLine + 1), Qt::ElideRight, room);
  return lines.join(QLatin1Char('\n'));
}

void SetShownText(QWidget* w, const QString& text) {
  if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    QString escaped = text;
    button->setText(escaped.replace(QLatin1Char('&'), QLatin1String("&&")));
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(text);
  }
}

// The tool tip the user sees: the program's own, and the whole text in front of it while the
// control shows the text cut (once when both say the same).
void ShowToolTip(QWidget* w) {
  const QString own = w->property(kOwnToolTip).toString();
  if (!w->property(kWholeText).isValid()) {
    w->setToolTip(own);
    return;
  }
  const QString whole = ShownText(w);
  w->setToolTip(own.isEmpty() || own == whole ? whole : whole + QLatin1Char('\n') + own);
}

void SetOwnToolTip(QWidget* w, const QString& text) {
  w->setProperty(kOwnToolTip, text);
  ShowToolTip(w);
}

}  // namespace

int SmallestTextPixels() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchY() : 96;
  return static_cast<int>(std::lround(kSmallestTextPoints * dpi / 72));
}

// Called on every text change and move: the font changes only when the fitting font does.
void FitTextToWidth(QWidget* w) {
  if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLabel*>(w)) return;
  const QFont inherited = w->parentWidget() ? w->parentWidget()->font() : w->font();
  const bool was_cut = w->property(kWholeText).isValid();
  const QString whole = WholeText(w);
  // Measured with the whole text in place: the style's size hint counts the text shown.
  if (was_cut) {
    w->setProperty(kWholeText, QVariant());
    SetShownText(w, whole);
  }
  const TextFit fit = FitText(w, inherited);
  if (fit.font == inherited) {
    if (w->testAttribute(Qt::WA_SetFont)) w->setFont(QFont());
  } else if (w->font() != fit.font) {
    w->setFont(fit.font);
  }
  if (fit.cut_to > 0) {
    SetShownText(w, ElidedText(ShownText(w), fit.font, fit.cut_to));
    w->setProperty(kWholeText, whole);
  }
  // Also after a text set anew, which may fit where the one before was cut.
  w->setAccessibleName(fit.cut_to > 0 ? ShownText(w) : QString());
  ShowToolTip(w);
}

// [SECTION] Creating controls

namespace {

int FittedControl(int registered, QWidget* w) {
  if (registered == 0) FitTextToWidth(w);
  return registered;
}

}  // namespace

int AddPushButton(int id, int window, int x, int y, int w, int h, const std::string& text) {
  QWidget* parent = ClientOf(window);
  if (!parent || FindEntry(id)) return -1;
  auto* b = new QPushButton(ToQt(text), parent);
  QObject::connect(b, &QPushButton::clicked,
                   [=] { QueueEvent(kEventControl, window, id, kSubClicked); });
  return FittedControl(RegisterControl(id, window, b, kControlPush, x, y, w, h), b);
}

int AddCheckBox(int id, int window, int x, int y, int w, int h, const std::string& text) {
  QWidget* parent = ClientOf(window);
  if (!parent || FindEntry(id)) return -1;
  auto* b = new QCheckBox(ToQt(text), parent);
  QObject::connect(b, &QCheckBox::clicked,
                   [=] { QueueEvent(kEventControl, window, id, kSubClicked); });
  return FittedControl(RegisterControl(id, window, b, kControlCheck, x, y, w, h), b);
}

int AddOptionButton(int id, int window, int group, int x, int y, int w, int h,
                    const std::string& text) {
  QWidget* parent = ClientOf(window);
  if (!parent || FindEntry(id)) return -1;
  auto* b = new QRadioButton(ToQt(text), parent);
  OptionGroup(parent, group)->addButton(b);
  QObject::connect(b, &QRadioButton::clicked,
                   [=] { QueueEvent(kEventControl, window, id, kSubClicked); });
  return FittedControl(RegisterControl(id, window, b, kControlOption, x, y, w, h), b);
}

int AddStaticText(int id, int window, int x, int y, int w, int h, const std::string& text,
                  int align, bool sunken) {
  QWidget* parent = ClientOf(window);
  if (!parent || FindEntry(id)) return -1;
  auto* l = new QLabel(ToQt(text), parent);
  l->setAlignment((align == kAlignCentre  ? Qt::AlignHCenter
                   : align == kAlignRight ? Qt::AlignRight
                                          : Qt::AlignLeft) |
                  Qt::AlignVCenter);
  if (sunken) l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  return FittedControl(RegisterControl(id, window, l, kControlStatic, x, y, w, h), l);
}

int AddDropDown(int id, int window, int x, int y, int w, int h) {
  QWidget* parent = ClientOf(window);
  if (!parent || FindEntry(id)) return -1;
  auto* c = new QComboBox(parent);
  QObject::connect(c, &QComboBox::activated,
                   [=](int v) { QueueEvent(kEventControl, window, id, kSubChanged, 0, 0, v); });
  return RegisterControl(id, window, c, kControlDropDown, x, y, w, h);
}

int AddNumberField(int id, int window, int x, int y, int w, int h, int minimum, int maximum) {
  QWidget* parent = ClientOf(window);
  if (!parent || FindEntry(id)) return -1;
  auto* s = new QSpinBox(parent);
  s->setRange(minimum, maximum);
  QObject::connect(s, &QSpinBox::valueChanged,
                   [=](int v) { QueueEvent(kEventControl, window, id, kSubChanged, 0, 0, v); });
  return RegisterControl(id, window, s, kControlNumber, x, y, w, h);
}

int AddTrackBar(int id, int window, int x, int y, int w, int h, int minimum, int maximum) {
  QWidget* parent = ClientOf(window);
  if (!parent || FindEntry(id)) return -1;
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setRange(minimum, maximum);
  QObject::connect(s, &QSlider::valueChanged,
                   [=](int v) { QueueEvent(kEventControl, window, id, kSubChanged, 0, 0, v); });
  return RegisterControl(id, window, s, kControlTrack, x, y, w, h);
}

int AddTabStrip(int id, int window, int x, int y, int w, int h) {
  QWidget* parent = ClientOf(window);
  if (!parent || FindEntry(id)) return -1;
  auto* t = new QTabBar(parent);
  t->setExpanding(false);  // each tab as wide as its text: the layout measures them
  // A click on a tab takes the keyboard focus, as a tab control does, so that Tab goes on from
  // the tabs to what follows them rather than from the control used before.
  t->setFocusPolicy(Qt::StrongFocus);
  // Clicks, wheel turns and arrow keys all change the current tab; each change is reported, or
  // the program would go on serving the tab it had while another one is shown.
  QObject::connect(t, &QTabBar::currentChanged,
                   [=](int v) { QueueEvent(kEventControl, window, id, kSubChanged, 0, 0, v); });
  return RegisterControl(id, window, t, kControlTab, x, y, w, h);
}

int AddEditField(int id, int window, int x, int y, int w, int h, const std::string& text) {
  QWidget* parent = ClientOf(window);
  if (!parent || FindEntry(id)) return -1;
  auto* e = new QLineEdit(ToQt(text), parent);
  // textEdited, not textChanged: the program's own SetControlText gives no event.
  QObject::connect(e, &QLineEdit::textEdited,
                   [=] { QueueEvent(kEventControl, window, id, kSubChanged); });
  return RegisterControl(id, window, e, kControlEdit, x, y, w, h);
}

namespace {

// The keys a search field gives its program: Escape empties it, as a change by the user, and
// Down and Return lead on into what it searches.
class SearchFieldKeys : public QObject {
 public:
  SearchFieldKeys(QLineEdit* edit, int window, int id) : QObject(edit), window_(window), id_(id) {}
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) return false;
    auto* edit = static_cast<QLineEdit*>(object);
    switch (key->key()) {
      case Qt::Key_Escape:
        if (!edit->text().isEmpty()) {
          edit->clear();
          QueueEvent(kEventControl, window_, id_, kSubChanged);
        }
        return true;
      case Qt::Key_Down:
        QueueEvent(kEventKey, window_, id_, kKeyDown);
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        QueueEvent(kEventKey, window_, id_, kKeyEnter);
        return true;
      default:
        return false;
    }
  }

 private:
  int window_, id_;
};

}  // namespace

int AddSearchField(int id, int window, int x, int y, int w, int h, const std::string& hint) {
  if (AddEditField(id, window, x, y, w, h, "") != 0) return -1;
  auto* e = static_cast<QLineEdit*>(FindEntry(id)->object);
  e->setPlaceholderText(ToQt(hint));
  e->installEventFilter(new SearchFieldKeys(e, window, id));
  return 0;
}

void SetSearchFieldHint(int id, const std::string& hint) {
  Entry* entry = FindEntry(id);
  if (auto* e = entry ? qobject_cast<QLineEdit*>(entry->object) : nullptr)
    e->setPlaceholderText(ToQt(hint));
}

int AddPicture(int id, int window, int x, int y, int w, int h) {
  QWidget* parent = ClientOf(window);
  if (!parent || FindEntry(id)) return -1;
  QLabel* l = NewPictureLabel(parent);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setMouseTracking(true);
  l->setProperty("velmor_picture", true);
  l->installEventFilter(WindowEventFilter());
  return RegisterControl(id, window, l, kControlPicture, x, y, w, h);
}

int AddTreeView(int id, int window, int x, int y, int w, int h) {
  QWidget* parent = ClientOf(window);
  if (!parent || FindEntry(id)) return -1;
  auto* t = new QTreeWidget(parent);
  t->setHeaderHidden(true);
  t->setRootIsDecorated(true);
  t->setIconSize(QSize(16, 16));
  t->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  return RegisterControl(id, window, t, kControlTree, x, y, w, h);
}

// [SECTION] Changing controls

void DestroyControl(int id) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryControl) return;
  QObject* widget = e->object;
  ForgetEntry(id);
  delete widget;
}

bool ControlExists(int id) {
  return TypeOf(id) != 0;
}

void MoveControl(int id, int x, int y, int w, int h) {
  if (!TypeOf(id)) return;
  FindWidget(id)->setGeometry(x, y, w, h);
  FitTextToWidth(FindWidget(id));
}

void ShowControl(int id, bool visible) {
  if (TypeOf(id)) FindWidget(id)->setVisible(visible);
}

void EnableControl(int id, bool enabled) {
  if (TypeOf(id)) FindWidget(id)->setEnabled(enabled);
}

bool ControlEnabled(int id) {
  return TypeOf(id) && FindWidget(id)->isEnabled();
}

void SetControlToolTip(int id, const std::string& text) {
  Entry* e = FindEntry(id);
  if (e && e->kind == kEntryControl) SetOwnToolTip(static_cast<QWidget*>(e->object), ToQt(text));
}

std::string ControlToolTip(int id) {
  Entry* e = FindEntry(id);
  return e && e->kind == kEntryControl ? FromQt(static_cast<QWidget*>(e->object)->toolTip()) : "";
}

void SetControlText(int id, const std::string& text) {
  QString t = ToQt(text);
  switch (TypeOf(id)) {
    case kControlPush:
    case kControlCheck:
    case kControlOption:
      FindWidget(id)->setProperty(kWholeText, QVariant());
      static_cast<QAbstractButton*>(FindWidget(id))->setText(t);
      FitTextToWidth(FindWidget(id));
      break;
    case kControlPicture:
      // A text takes the image's place, as in a label.
      SetShownImage(ShownPictureOf(FindWidget(id)), QImage());
      [[fallthrough]];
    case kControlStatic:
      FindWidget(id)->setProperty(kWholeText, QVariant());
      static_cast<QLabel*>(FindWidget(id))->setText(t);
      FitTextToWidth(FindWidget(id));
      break;
    case kControlEdit:
      static_cast<QLineEdit*>(FindWidget(id))->setText(t);
      break;
    case kControlNumber: {
      auto* s = static_cast<QSpinBox*>(FindWidget(id));
      s->blockSignals(true);
      s->setValue(t.toInt());
      s->blockSignals(false);
      break;
    }
    default:
      break;
  }
}

std::string ControlText(int id) {
  switch (TypeOf(id)) {
    case kControlPush:
    case kControlCheck:
    case kControlOption:
    case kControlStatic:
    case kControlPicture:
      return FromQt(WholeText(FindWidget(id)));
    case kControlNumber:
      return std::to_string(static_cast<QSpinBox*>(FindWidget(id))->value());
    case kControlDropDown:
      return FromQt(static_cast<QComboBox*>(FindWidget(id))->currentText());
    case kControlEdit:
      return FromQt(static_cast<QLineEdit*>(FindWidget(id))->text());
    default:
      return "";
  }
}

// Program changes do not produce events; only the user's do.
void SetControlValue(int id, int value) {
  QWidget* w = FindWidget(id);
  if (!w) return;
  w->blockSignals(true);
  switch (TypeOf(id)) {
    case kControlCheck:
    case kControlOption:
      static_cast<QAbstractButton*>(w)->setChecked(value != 0);
      break;
    case kControlDropDown:
      static_cast<QComboBox*>(w)->setCurrentIndex(value);
      break;
    case kControlNumber:
      static_cast<QSpinBox*>(w)->setValue(value);
      break;
    case kControlTrack:
      static_cast<QSlider*>(w)->setValue(value);
      break;
    case kControlTab:
      static_cast<QTabBar*>(w)->setCurrentIndex(value);
      break;
    default:
      break;
  }
  w->blockSignals(false);
}

int ControlValue(int id) {
  QWidget* w = FindWidget(id);
  switch (TypeOf(id)) {
    case kControlCheck:
    case kControlOption:
      return static_cast<QAbstractButton*>(w)->isChecked() ? 1 : 0;
    case kControlDropDown:
      return static_cast<QComboBox*>(w)->currentIndex();
    case kControlNumber:
      return static_cast<QSpinBox*>(w)->value();
    case kControlTrack:
      return static_cast<QSlider*>(w)->value();
    case kControlTab:
      return static_cast<QTabBar*>(w)->currentIndex();
    default:
      return -1;
  }
}

void AddListItem(int id, const std::string& text) {
  if (auto* c = Control<QComboBox>(id, kControlDropDown)) {
    c->blockSignals(true);
    c->addItem(ToQt(text));
    c->blockSignals(false);
  } else if (auto* t = Control<QTabBar>(id, kControlTab)) {
    t->blockSignals(true);
    t->addTab(ToQt(text));
    t->blockSignals(false);
  }
}

void ClearListItems(int id) {
  if (auto* c = Control<QComboBox>(id, kControlDropDown)) {
    c->blockSignals(true);
    c->clear();
    c->blockSignals(false);
  } else if (auto* t = Control<QTabBar>(id, kControlTab)) {
    t->blockSignals(true);
    while (t->count()) t->removeTab(0);
    t->blockSignals(false);
  }
}

int ListItemCount(int id) {
  if (auto* c = Control<QComboBox>(id, kControlDropDown)) return c->count();
  if (auto* t = Control<QTabBar>(id, kControlTab)) return t->count();
  return 0;
}

void SetToolTip(int id, const std::string& text) {
  if (QWidget* w = FindWidget(id)) SetOwnToolTip(w, ToQt(text));
}

void SetPictureImage(int id, const uint8_t* rgb, int width, int height) {
  auto* l = Control<QLabel>(id, kControlPicture);
  if (!l || !rgb || width <= 0 || height <= 0) return;
  l->setProperty(kWholeText, QVariant());
  l->clear();  // an image takes the text's place
  SetShownImage(ShownPictureOf(l), ImageFromRgb(rgb, width, height, -1));
  UpdatePictureGroup(l);
}

int PictureImage(int id, std::vector<uint8_t>* rgb, int* width, int* height) {
  QImage image;
  if (auto* l = Control<QLabel>(id, kControlPicture); l && !ShownPictureOf(l)->image.isNull())
    image = ShownPictureOf(l)->image.convertToFormat(QImage::Format_RGB888);
  else if (TypeOf(id) == kControlPictureButton)
    image = PictureButtonImage(id).convertToFormat(QImage::Format_RGB888);
  if (image.isNull()) return -1;
  *width = image.width();
  *height = image.height();
  rgb->resize(static_cast<size_t>(*width) * *height * 3);
  for (int y = 0; y < *height; ++y)
    std::copy_n(image.constScanLine(y), static_cast<size_t>(*width) * 3,
                rgb->data() + static_cast<size_t>(y) * *width * 3);
  return 0;
}

void SetCrossCursor(int id) {
  if (TypeOf(id)) FindWidget(id)->setCursor(Qt::CrossCursor);
}

void HideSpinButtons(int id) {
  if (auto* s = Control<QSpinBox>(id, kControlNumber))
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
}

// [SECTION] Log tree

void SetTreeIcon(int id, int icon, const uint8_t* rgb, int width, int height, int transparent) {
  if (!Control<QTreeWidget>(id, kControlTree) || !rgb) return;
  FindEntry(id)->icons[icon] =
      QIcon(QPixmap::fromImage(ImageFromRgb(rgb, width, height, transparent)));
}

void TreeInsertTop(int id, const std::string& text, int icon) {
  auto* t = Control<QTreeWidget>(id, kControlTree);
  if (!t) return;
  auto* item = new QTreeWidgetItem(QStringList(ToQt(text)));
  const std::map<int, QIcon>& icons = FindEntry(id)->icons;
  auto found = icons.find(icon);
  if (found != icons.end()) item->setIcon(0, found->second);
  t->insertTopLevelItem(0, item);
}

int TreeLineCount(int id) {
  auto* t = Control<QTreeWidget>(id, kControlTree);
  return t ? t->topLevelItemCount() : 0;
}

std::string TreeLineText(int id, int index) {
  auto* t = Control<QTreeWidget>(id, kControlTree);
  if (!t || index < 0 || index >= t->topLevelItemCount()) return "";
  return FromQt(t->topLevelItem(index)->text(0));
}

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
