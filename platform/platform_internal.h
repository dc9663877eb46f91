// Shared state of the Qt platform layer: the registry of identifiers and the event queue.
//
// Everything a window owns hangs below its Qt widget: controls, the menu bar and its menus,
// timers and option-button groups are Qt children of the window, so deleting the window deletes
// them. Each registered object forgets its identifier when Qt destroys it, and state kept per
// identifier lives in its Entry, so forgetting the identifier forgets that state too. A new kind
// of control needs no clean-up code of its own: make its widget a child of ClientOf(window) and
// register it with RegisterControl.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QWidget>

#include <map>
#include <string>

#include "platform/testing.h"

class QLabel;
class QObject;
class QPainter;

// What an identifier stands for.
enum EntryKind { kEntryWindow, kEntryControl, kEntryMenu, kEntryCommand, kEntryTimer };

// Which Add... made a control; control functions check it before they cast the widget.
enum ControlType {
  kControlPush = 1,
  kControlCheck,
  kControlOption,
  kControlStatic,
  kControlDropDown,
  kControlNumber,
  kControlTrack,
  kControlTab,
  kControlPicture,
  kControlTree,
  kControlContainer,
  kControlScrollBar,
  kControlPictureButton,
  kControlEdit,
};

struct Entry {
  EntryKind kind;
  int window = 0;  // owning window (controls, menus, commands, timers)
  QObject* object = nullptr;
  int control_type = 0;  // controls: a ControlType
  // Windows: the client area, a child of the window below its menu bar; controls live in it and
  // its coordinates are the ones the programs use. The menu bar, once attached, takes
  // menu_height pixels above it, and the window is that much taller than its client area.
  QWidget* client = nullptr;
  QWidget* menu_bar = nullptr;
  int menu_height = 0;
  int style = 0;                    // windows: the WindowStyle bits it was opened with
  // Tool windows of fixed size: the empty strips left and right of the client area in a window
  // widened so that a window manager's caption shows its whole title (TitleMargin).
  int title_margin = 0;
  std::map<int, QIcon> icons = {};  // tree views: icons by number
};

Entry* FindEntry(int id);
QWidget* FindWidget(int id);  // a window or a control
// The client area of a window, or null when the identifier is no window.
QWidget* ClientOf(int window);
void RegisterEntry(int id, const Entry& entry);
void ForgetEntry(int id);
void ForgetEntriesOfWindow(int window);
// Registers a control made as a child of ClientOf(window), places and shows it. Returns 0.
int RegisterControl(int id, int window, QWidget* widget, int type, int x, int y, int w, int h);
// Gives a button or text whose text is wider than the control a smaller font that fits, down to
// SmallestTextPixels, or lets it inherit its window's font again when the text fits; a text that
// fits in no readable font shows cut with an ellipsis, its whole text in the tool tip.
void FitTextToWidth(QWidget* w);
// The smallest text the controls are given: 8 points on the screen, in pixels.
int SmallestTextPixels();
// Lays out a window whose size or menu bar changed: the menu bar across the top, the client area
// filling the rest. A client area whose size changed gets its size event (QueueClientSize);
// returns whether it did.
bool PlaceClientArea(int window);
// A window of fixed size, about to be mapped, asks the window manager for no resizing and no
// maximise box (Qt's own hints always offer resizing).
void OfferNoResizing(QWidget* window);
// How much wider than its client area, on each side, a captioned window must be for a window
// manager's caption to show the title beside its icon and buttons.
int TitleMargin(const std::string& title, int client_width);
// Queues the window's size event with its client area's size now, in place of any queued one.
void QueueClientSize(int window);

// [SECTION] Pictures shown pixel-exact
// Every picture control and picture button draws its image through DrawShownPicture, so that at
// any device pixel ratio each picture pixel is a square of whole device pixels and no colour is
// blended; a window made later gets the rule by showing its pictures in those controls.

// An image as a control shows it, with what drawing it at a fractional ratio works out.
struct ShownPicture {
  QImage image;
  // Cache: the largest k (up to 8) whose k x k squares the image is made of, 0 until a paint at a
  // fractional ratio needs it. A picture at twice its size has grain 2.
  int grain = 0;
  // Cache: the image in device pixels, as last drawn at a ratio other than 1.
  QImage scaled;
};
// Where a picture of source_width x source_height squares goes in the device pixels of the area
// it covers at ratio 1: block device pixels for each square, the largest whole number that the
// ratio (times the grain) gives and the area holds, at least 1, centred in the area.
struct PicturePlan {
  int block = 1;
  int x = 0, y = 0;  // in the area
  int width = 0, height = 0;
};
PicturePlan PlanPicture(double ratio, int grain, int source_width, int source_height,
                        int area_width, int area_height);
// A new image to show; forgets the caches of the last one.
void SetShownImage(ShownPicture* shown, const QImage& image);
// Draws the picture into `area` (logical: where it lies at ratio 1, its own size) of a control
// whose rectangle is `control`; the part outside the control is clipped.
void DrawShownPicture(QPainter* p, const QRect& area, const QRect& control, ShownPicture* shown);
// A picture control's widget: a label that shows its ShownPicture pixel-exact, joined to the
// pictures beside it, or its text while it has no image.
QLabel* NewPictureLabel(QWidget* parent);
// Repaints a picture control and those joined to it: a new image may change where each goes.
void UpdatePictureGroup(QWidget* picture);
// The ShownPicture of a widget NewPictureLabel made; null for any other.
ShownPicture* ShownPictureOf(QWidget* picture);

// The image a picture button shows; null when it shows none or is no picture button.
QImage PictureButtonImage(int id);

// Pushes an event; the only way Qt reaches the programs.
void QueueEvent(int kind, int window, int id, int sub = 0, int x = 0, int y = 0, int value = 0);
// Drops the queued events of a window (it was closed).
void DropEventsOfWindow(int window);
// Queues kEventMove or kEventActivate for a watched window when the Qt event is one of them.
void QueueWindowChange(int window, int qt_event_type);
// The object that turns close requests and mouse events of windows and pictures into events.
QObject* WindowEventFilter();

// The text of the system (8-bit, UTF-8 or Windows-1252) for display, and back.
QString ToQt(const std::string& text);
std::string FromQt(const QString& text);

// CallWhenIdle's function, taken (null when none waits): a modal loop of Qt's own runs it once it
// waits.
void (*TakeIdleHook())();

// Waits for the font configuration LoadFontsAhead started, if any: called before anything that
// may measure or draw text.
void AwaitFontsAhead();
