// The platform layer on the offscreen platform: what a closed window leaves behind, the menu
// bar's place above the client area, the left button's release, watched windows, pictures read
// back and the screen grab.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QTabBar>
#include <QSlider>
#include <QSpinBox>
#include <QAction>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "common/files.h"
#include "common/hooks.h"
#include "platform/testing.h"
#include "platform/platform_internal.h"
#include "tests/support/test_support.h"

namespace {

char g_arg0[] = "gui_platform_test";

enum TestIds {
  kWindow = 1,
  kOtherWindow = 2,
  kTimer = 10,
  kOptionA = 20,
  kOptionB = 21,
  kTree = 22,
  kButton = 23,
  kMenu = 30,
  kCommand = 31,
  kPictureId = 40,
};

class PlatformTest : public ::testing::Test {
 protected:
  // Also links the support library, whose leak suppressions cover the font caches Qt keeps.
  TempProgramFolder dir_;

  void SetUp() override {
    char* argv[] = {g_arg0, nullptr};
    ASSERT_EQ(PlatformStart(1, argv), 0);
    DiscardEvents();
  }
  void TearDown() override { PlatformStop(); }
};

// Processes window messages for a while and returns the events of the window that came; with
// `until`, only until an event of the window satisfies it (a wait for an event that must come).
std::vector<Event> EventsOf(int window, int milliseconds, bool (*until)(const Event&) = nullptr) {
  std::vector<Event> events;
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    Event event;
    while (PollEvent(&event)) {
      if (event.window != window) continue;
      events.push_back(event);
      if (until && until(event)) return events;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return events;
}

void Send(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
  QMouseEvent event(type, at, widget->mapToGlobal(at),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

void OpenWindowWithEverything() {
  ASSERT_EQ(OpenWindow(kWindow, "w", 0, 0, 200, 150, kStyleCaption | kStyleSizable), 0);
  ASSERT_EQ(AddOptionButton(kOptionA, kWindow, 1, 0, 0, 80, 20, "a"), 0);
  ASSERT_EQ(AddOptionButton(kOptionB, kWindow, 1, 0, 20, 80, 20, "b"), 0);
  ASSERT_EQ(AddTreeView(kTree, kWindow, 0, 40, 200, 100), 0);
  ASSERT_EQ(AddMenu(kMenu, kWindow, 0, "File"), 0);
  ASSERT_EQ(AddMenuCommand(kCommand, kMenu, "Exit"), 0);
  ASSERT_EQ(StartTimer(kTimer, kWindow, 1), 0);
}

}  // namespace

// Timers, option groups, tree icons, menus and controls are the window's: closing it takes them
// all, and the same identifiers serve the next window. Reusing a stale option group or timer
// shows up here under AddressSanitizer.
TEST_F(PlatformTest, ClosingAWindowLeavesNothingOfItBehind) {
  const uint8_t red[3] = {255, 0, 0};
  for (int round = 0; round < 100; ++round) {
    OpenWindowWithEverything();
    ShowWindow(kWindow, true);
    if (round == 0) SetTreeIcon(kTree, 0, red, 1, 1, -1);
    TreeInsertTop(kTree, "line", 0);
    auto* tree = static_cast<QTreeWidget*>(FindWidget(kTree));
    EXPECT_EQ(tree->topLevelItem(0)->icon(0).isNull(), round != 0)
        << "icons of the closed window's tree are forgotten, round " << round;

    // The group still excludes: clicking b clears a.
    static_cast<QAbstractButton*>(FindWidget(kOptionA))->click();
    static_cast<QAbstractButton*>(FindWidget(kOptionB))->click();
    EXPECT_EQ(ControlValue(kOptionA), 0) << round;
    EXPECT_EQ(ControlValue(kOptionB), 1) << round;

    if (round % 25 == 0) {
      std::vector<Event> open =
          EventsOf(kWindow, 5000, [](const Event& e) { return e.kind == kEventTimer; });
      EXPECT_TRUE(std::any_of(open.begin(), open.end(),
                              [](const Event& e) { return e.kind == kEventTimer; }))
          << "the timer ticks while its window is open, round " << round;
    }
    SleepMilliseconds(2);  // a tick is due and waits in Qt's queue, or in ours
    CloseWindow(kWindow);
    EXPECT_TRUE(EventsOf(kWindow, round % 25 == 0 ? 30 : 3).empty())
        << "an event of the closed window came, round " << round;
    for (int id : {kTimer, kOptionA, kOptionB, kTree, kMenu, kCommand})
      EXPECT_EQ(FindEntry(id), nullptr) << id << " outlived its window, round " << round;
  }
}

// A stop leaves nothing for the next start: scripts, records, filters, the queue and the
// objects the platform made beside the windows all go with it.
TEST_F(PlatformTest, StopLeavesNothingForTheNextStart) {
  ScriptMessageBoxes({kAnswerNo, kAnswerNo});
  EXPECT_EQ(ShowMessageBox("t", "first", kButtonsYesNo), kAnswerNo);
  RecordDesktopOpenings();
  EXPECT_EQ(OpenWebAddress("https://example.org/"), 0);
  ScriptFileDialogs({"a.png", "b.png"});
  ScriptFileDialogFilters({1, 2});
  ScriptColorDialogs({255});
  NoteStartedPrograms();
  CallWhenIdle([] {});
  ASSERT_EQ(OpenWindow(kWindow, "w", 0, 0, 200, 150, kStyleCaption), 0);
  ASSERT_EQ(AddPushButton(kButton, kWindow, 0, 0, 80, 20, "b"), 0);
  CloseOnEscape(kWindow);
  ReportTabSwitchKeys(kWindow);
  ReportContextClicks(kButton);
  AcceptFileDrops(kWindow);
  Event posted;
  posted.kind = kEventTimer;
  posted.window = kOtherWindow;
  PostEvent(posted);
  EXPECT_FALSE(PlatformLeftovers().empty());

  PlatformStop();
  char* argv[] = {g_arg0, nullptr};
  ASSERT_EQ(PlatformStart(1, argv), 0);
  EXPECT_EQ(PlatformLeftovers(), std::vector<std::string>());
  EXPECT_TRUE(ShownMessageBoxes().empty());
  EXPECT_TRUE(DesktopOpenings().empty());
  EXPECT_TRUE(ShownFileDialogs().empty());
  EXPECT_TRUE(StartedPrograms().empty());
  Event event;
  EXPECT_FALSE(PollEvent(&event));

  // The key filter of the last start is gone: Escape closes once, not once per start.
  ASSERT_EQ(OpenWindow(kWindow, "w", 0, 0, 200, 150, kStyleCaption), 0);
  CloseOnEscape(kWindow);
  ShowWindow(kWindow, true);
  ActivateWindow(kWindow);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(ClientOf(kWindow), &escape);
  std::vector<Event> events = EventsOf(kWindow, 50);
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const Event& e) { return e.kind == kEventClose; }),
            1);
}

// Scripts set while the platform is stopped are for the program run a test drives next: they
// hold through that run's stop, so that the test reads what it showed, and the next start
// forgets them.
TEST_F(PlatformTest, ScriptsSetWhileStoppedHoldThroughTheRunTheyAreFor) {
  PlatformStop();
  ScriptMessageBoxes({kAnswerNo});
  NoteStartedPrograms();
  char* argv[] = {g_arg0, nullptr};
  ASSERT_EQ(PlatformStart(1, argv), 0);
  EXPECT_EQ(ShowMessageBox("t", "asked", kButtonsYesNo), kAnswerNo);
  PlatformStop();
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "asked");
  EXPECT_EQ(StartProgram("/bin/true", {}, "/"), 0);
  EXPECT_EQ(StartedPrograms(), std::vector<std::string>{"/bin/true"});
  ASSERT_EQ(PlatformStart(1, argv), 0);
  EXPECT_EQ(PlatformLeftovers(), std::vector<std::string>());
}

TEST_F(PlatformTest, StoppedTimerAndTimerOfNoWindow) {
  EXPECT_EQ(StartTimer(kTimer, kWindow, 1), -1) << "no window";
  ASSERT_EQ(OpenWindow(kWindow, "w", 0, 0, 100, 100, 0), 0);
  ASSERT_EQ(StartTimer(kTimer, kWindow, 1), 0);
  StopTimer(kTimer);
  EXPECT_TRUE(EventsOf(kWindow, 20).empty());
}

TEST_F(PlatformTest, DestroyedControlFreesItsIdentifier) {
  ASSERT_EQ(OpenWindow(kWindow, "w", 0, 0, 100, 100, 0), 0);
  ASSERT_EQ(AddTreeView(kTree, kWindow, 0, 0, 100, 100), 0);
  const uint8_t red[3] = {255, 0, 0};
  SetTreeIcon(kTree, 0, red, 1, 1, -1);
  DestroyControl(kTree);
  EXPECT_FALSE(ControlExists(kTree));
  ASSERT_EQ(AddTreeView(kTree, kWindow, 0, 0, 100, 100), 0);
  TreeInsertTop(kTree, "line", 0);
  EXPECT_TRUE(static_cast<QTreeWidget*>(FindWidget(kTree))->topLevelItem(0)->icon(0).isNull());
}

struct MenuBarCase {
  const char* name;
  int style;
  bool menu_before_controls;
};

// A window of fixed size grows by its menu bar, so its controls keep their places below it. A
// sizable window keeps the height it was opened with (its stored height counts the bar) and its
// client area makes room for the bar. Controls placed at y = 0 sit just below the bar,
// WindowPlacement reports the client area, and mouse positions are measured from its corner.
TEST_F(PlatformTest, MenuBarSitsAboveTheClientArea) {
  const MenuBarCase cases[] = {
      {"fixed_size", kStyleCaption, false},
      {"sizable", kStyleCaption | kStyleSizable, false},
      {"menu_first", kStyleCaption | kStyleSizable, true},
  };
  for (const MenuBarCase& c : cases) {
    ASSERT_EQ(OpenWindow(kWindow, "w", 10, 10, 300, 200, c.style), 0) << c.name;
    if (c.menu_before_controls) {
      ASSERT_EQ(AddMenu(kMenu, kWindow, 0, "File"), 0);
    }
    ASSERT_EQ(AddPushButton(kButton, kWindow, 0, 0, 50, 20, "b"), 0);
    if (!c.menu_before_controls) {
      ASSERT_EQ(AddMenu(kMenu, kWindow, 0, "File"), 0);
    }
    ShowWindow(kWindow, true);

    QWidget* window = FindWidget(kWindow);
    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr) << c.name;
    EXPECT_GT(bar->height(), 0) << c.name;
    EXPECT_EQ(MenuBarHeight(kWindow), bar->height()) << c.name;
    const bool sizable = c.style & kStyleSizable;
    const int client_height = sizable ? 200 - bar->height() : 200;
    EXPECT_EQ(window->height(), client_height + bar->height()) << c.name;
    QPoint button = FindWidget(kButton)->mapTo(window, QPoint(0, 0));
    EXPECT_EQ(button, QPoint(0, bar->height())) << c.name << ": the button is below the bar";
    int x = 0, y = 0, width = 0, height = 0;
    WindowPlacement(kWindow, &x, &y, &width, &height);
    EXPECT_EQ(width, 300) << c.name;
    EXPECT_EQ(height, client_height) << c.name;

    DiscardEvents();
    QWidget* client = ClientOf(kWindow);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(7, 9), client->mapToGlobal(QPointF(7, 9)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(client, &press);
    std::vector<Event> events = EventsOf(kWindow, 1);
    ASSERT_EQ(events.size(), 1u) << c.name;
    EXPECT_EQ(events[0].kind, kEventLeftDown) << c.name;
    EXPECT_EQ(events[0].x, 7) << c.name;
    EXPECT_EQ(events[0].y, 9) << c.name;
    CloseWindow(kWindow);
  }
}

// A narrow tool window is widened for its title, its client area centred and of the size asked
// for; a wide one, a plain one, a sizable one and one without a caption are not.
TEST_F(PlatformTest, ANarrowCaptionedWindowIsWideEnoughForItsTitle) {
  const struct {
    const char* name;
    int width;
    int style;
    bool widened;
  } cases[] = {
      {"narrow tool window", 161, kStyleCaption | kStyleTool, true},
      {"wide tool window", 400, kStyleCaption | kStyleTool, false},
      {"plain window", 161, kStyleCaption | kStyleCloseBox, false},
      {"sizable window", 161, kStyleCaption | kStyleSizable, false},
      {"borderless window", 161, kStyleTool | kStyleBorderless, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(OpenWindow(kWindow, "Velmor.EX - Preview", 10, 10, c.width, 161, c.style), 0);
    ASSERT_EQ(AddPushButton(kButton, kWindow, 0, 0, 50, 20, "b"), 0);
    ShowWindow(kWindow, true);
    int x = 0, y = 0, width = 0, height = 0;
    WindowPlacement(kWindow, &x, &y, &width, &height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, 161);
    QWidget* window = FindWidget(kWindow);
    if (c.widened) {
      QFont bold = QApplication::font();
      bold.setBold(true);
      EXPECT_GT(window->width(), QFontMetrics(bold).horizontalAdvance("Velmor.EX - Preview") +
                                     3 * QFontMetrics(bold).height());
      const QPoint corner = FindWidget(kButton)->mapTo(window, QPoint(0, 0));
      EXPECT_EQ(corner.x(), (window->width() - c.width) / 2) << "the client area is centred";
    } else {
      EXPECT_EQ(window->width(), c.width);
    }
    CloseWindow(kWindow);
  }
}

// A sizable window with a menu bar keeps its client area in step when it is resized, and the
// minimum client size excludes the bar.
TEST_F(PlatformTest, ResizedWindowKeepsTheBarOutOfTheClientArea) {
  ASSERT_EQ(OpenWindow(kWindow, "w", 10, 10, 300, 200, kStyleCaption | kStyleSizable), 0);
  ASSERT_EQ(AddMenu(kMenu, kWindow, 0, "File"), 0);
  SetMinimumClientSize(kWindow, 100, 80);
  ShowWindow(kWindow, true);
  QWidget* window = FindWidget(kWindow);
  int bar = window->findChild<QMenuBar*>()->height();
  window->resize(400, 300);
  ProcessMessages();
  int x = 0, y = 0, width = 0, height = 0;
  WindowPlacement(kWindow, &x, &y, &width, &height);
  EXPECT_EQ(width, 400);
  EXPECT_EQ(height, 300 - bar);
  EXPECT_EQ(window->minimumHeight(), 80 + bar);
}

// A bar added to a sizable window already on the screen takes its height from the client area:
// the size event queued when the window came up gives way to one with the smaller client area,
// so that a program lays out its controls once, for what it has.
TEST_F(PlatformTest, ABarAddedToAShownWindowQueuesTheSmallerClientSize) {
  ASSERT_EQ(OpenWindow(kWindow, "w", 10, 10, 300, 200, kStyleCaption | kStyleSizable), 0);
  ShowWindow(kWindow, true);
  ASSERT_EQ(AddMenu(kMenu, kWindow, 0, "File"), 0);
  const int bar = MenuBarHeight(kWindow);
  ASSERT_GT(bar, 0);
  std::vector<Event> sizes;
  Event event;
  while (PollEvent(&event))
    if (event.window == kWindow && event.kind == kEventSize) sizes.push_back(event);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].x, 300);
  EXPECT_EQ(sizes[0].y, 200 - bar);
}

// A press, a move with the button held and the release on a picture each come as one event of
// the picture in its own pixels; the client area, to which Qt passes them on, adds events of
// its own that the import window tells apart by their control 0.
TEST_F(PlatformTest, LeftButtonPressMoveAndReleaseOfAPicture) {
  ASSERT_EQ(OpenWindow(kWindow, "w", 0, 0, 200, 200, kStyleCaption), 0);
  ASSERT_EQ(AddPicture(kPictureId, kWindow, 10, 10, 100, 100), 0);
  ShowWindow(kWindow, true);
  DiscardEvents();
  QWidget* picture = FindWidget(kPictureId);
  Send(picture, QEvent::MouseButtonPress, {4, 6}, Qt::LeftButton);
  Send(picture, QEvent::MouseMove, {30, 8}, Qt::LeftButton);
  Send(picture, QEvent::MouseButtonRelease, {31, 9}, Qt::NoButton);
  std::vector<Event> ours;
  for (const Event& e : EventsOf(kWindow, 5))
    if (e.id == kPictureId && e.kind != kEventControl) ours.push_back(e);
  ASSERT_EQ(3u, ours.size());
  EXPECT_EQ(kEventLeftDown, ours[0].kind);
  EXPECT_EQ(kEventMouseMove, ours[1].kind);
  EXPECT_EQ(30, ours[1].x);
  EXPECT_EQ(kEventLeftUp, ours[2].kind);
  EXPECT_EQ(31, ours[2].x);
  EXPECT_EQ(9, ours[2].y);
}

// Only a watched window reports its moves and its activation.
TEST_F(PlatformTest, WatchedWindowReportsMovesAndActivation) {
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched);
    ASSERT_EQ(OpenWindow(kWindow, "w", 0, 0, 100, 100, kStyleCaption), 0);
    ShowWindow(kWindow, true);
    if (watched) WatchWindow(kWindow);
    DiscardEvents();
    MoveWindow(kWindow, 40, 50);
    ActivateWindow(kWindow);
    bool moved = false;
    for (const Event& e : EventsOf(kWindow, 20)) moved |= e.kind == kEventMove;
    EXPECT_EQ(watched, moved);
    int x = 0, y = 0, w = 0, h = 0;
    WindowFrame(kWindow, &x, &y, &w, &h);
    EXPECT_EQ(40, x);
    EXPECT_EQ(50, y);
    EXPECT_GE(w, 100);
    CloseWindow(kWindow);
  }
}

TEST_F(PlatformTest, PictureImageAndScreenGrab) {
  ASSERT_EQ(OpenWindow(kWindow, "w", 0, 0, 100, 100, 0), 0);
  ASSERT_EQ(AddPicture(kPictureId, kWindow, 0, 0, 2, 1), 0);
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  EXPECT_EQ(-1, PictureImage(kPictureId, &rgb, &w, &h));
  const uint8_t pixels[6] = {1, 2, 3, 250, 251, 252};
  SetPictureImage(kPictureId, pixels, 2, 1);
  ASSERT_EQ(0, PictureImage(kPictureId, &rgb, &w, &h));
  EXPECT_EQ(2, w);
  EXPECT_EQ(1, h);
  EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 6), rgb);
  // The offscreen platform has no screen to read: black, and said so.
  EXPECT_EQ(-1, GrabScreen(-5, -5, 4, 3, &rgb));
  EXPECT_EQ(std::vector<uint8_t>(36, 0), rgb);
}

// A right press on a control that reports context clicks is one context request naming the tab
// under it, and no right click of its window; pop-up menus outside the bar take commands that
// can be greyed and given further shortcuts; one tab's text can be changed.
TEST_F(PlatformTest, ContextClicksPopUpMenusAndTabTexts) {
  enum { kTabs = 50, kPopUp = 51, kPopUpCommand = 52 };
  ASSERT_EQ(OpenWindow(kWindow, "w", 0, 0, 300, 100, kStyleCaption), 0);
  ASSERT_EQ(AddTabStrip(kTabs, kWindow, 0, 0, 300, 30), 0);
  for (const char* text : {"Body", "Head", "Hair"}) AddListItem(kTabs, text);
  ReportContextClicks(kTabs);
  ShowWindow(kWindow, true);
  DiscardEvents();
  auto* tabs = static_cast<QTabBar*>(FindWidget(kTabs));
  const QPointF at = tabs->tabRect(1).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, tabs->mapToGlobal(at), Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(tabs, &press);
  std::vector<Event> events = EventsOf(kWindow, 5);
  ASSERT_EQ(1u, events.size());
  EXPECT_EQ(kEventContextMenu, events[0].kind);
  EXPECT_EQ(kTabs, events[0].id);
  EXPECT_EQ(1, events[0].sub);

  SetListItemText(kTabs, 2, "[Hair]");
  SetListItemText(kTabs, 3, "none");  // no such tab
  EXPECT_EQ("[Hair]", ListItemText(kTabs, 2));
  EXPECT_EQ("", ListItemText(kTabs, 3));

  ASSERT_EQ(AddPopUpMenu(kPopUp, kWindow), 0);
  EXPECT_EQ(AddPopUpMenu(kPopUp, kWindow), -1);
  ASSERT_EQ(AddMenuCommand(kPopUpCommand, kPopUp, "Lock"), 0);
  EXPECT_TRUE(MenuBarItems(kWindow).empty());  // not in the bar
  ASSERT_EQ(1u, MenuItems(kPopUp).size());
  EXPECT_TRUE(MenuCommandEnabled(kPopUpCommand));
  EnableMenuCommand(kPopUpCommand, false);
  EXPECT_FALSE(MenuCommandEnabled(kPopUpCommand));
  SetMenuShortcut(kPopUpCommand, "Ctrl+Shift+Z");
  AddMenuShortcut(kPopUpCommand, "Ctrl+Y");
  auto* action = static_cast<QAction*>(FindEntry(kPopUpCommand)->object);
  ASSERT_EQ(2, action->shortcuts().size());
  EXPECT_EQ("Ctrl+Y", action->shortcuts()[1].toString(QKeySequence::PortableText).toStdString());
  CloseWindow(kWindow);
  EXPECT_FALSE(MenuCommandEnabled(kPopUpCommand));  // gone with its window
}

// Every way the user turns a tab strip to another tab reports it, so the program's notion of the
// current tab never parts from the one shown: a click, a wheel turn over the strip and the arrow
// keys. The program's own setting reports nothing.
TEST_F(PlatformTest, TabStripReportsEveryChangeTheUserMakes) {
  enum { kTabs = 50 };
  ASSERT_EQ(OpenWindow(kWindow, "w", 0, 0, 300, 100, kStyleCaption), 0);
  ASSERT_EQ(AddTabStrip(kTabs, kWindow, 0, 0, 300, 30), 0);
  for (const char* text : {"Body", "Head", "Hair"}) AddListItem(kTabs, text);
  ShowWindow(kWindow, true);
  DiscardEvents();
  auto* tabs = static_cast<QTabBar*>(FindWidget(kTabs));
  auto changes = [&] {
    int count = 0;
    for (const Event& e : EventsOf(kWindow, 20)) count += e.kind == kEventControl && e.id == kTabs;
    return count;
  };
  const QPointF at = tabs->tabRect(1).center();
  Send(tabs, QEvent::MouseButtonPress, at, Qt::LeftButton);
  Send(tabs, QEvent::MouseButtonRelease, at, Qt::NoButton);
  EXPECT_EQ(changes(), 1) << "click";
  EXPECT_EQ(ControlValue(kTabs), 1);

  QWheelEvent wheel(at, tabs->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(tabs, &wheel);
  ASSERT_NE(ControlValue(kTabs), 1);
  EXPECT_EQ(changes(), 1) << "wheel";

  const int before = ControlValue(kTabs);
  QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  QApplication::sendEvent(tabs, &left);
  ASSERT_NE(ControlValue(kTabs), before);
  EXPECT_EQ(changes(), 1) << "arrow key";

  SetControlValue(kTabs, 2);
  EXPECT_EQ(changes(), 0) << "the program's own setting";
}

// The idle hook ends start-up measurements: it runs once, only when WaitEvent has nothing to
// hand out, and never holds back an event.
TEST_F(PlatformTest, IdleHookRunsOnceWhenNothingWaits) {
  static int calls = 0;
  calls = 0;
  ASSERT_EQ(OpenWindow(kWindow, "w", 0, 0, 100, 100, 0), 0);
  Event posted;
  posted.kind = kEventControl;
  posted.window = kWindow;
  posted.id = kButton;
  PostEvent(posted);
  CallWhenIdle([] { ++calls; });
  EXPECT_EQ(WaitEvent().id, kButton);
  EXPECT_EQ(calls, 0) << "an event was waiting";
  // Long enough that the timer cannot be due before WaitEvent first finds nothing to do.
  ASSERT_EQ(StartTimer(kTimer, kWindow, 300), 0);
  EXPECT_EQ(WaitEvent().kind, kEventTimer);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(WaitEvent().kind, kEventTimer);
  EXPECT_EQ(calls, 1) << "once only";
}

// The editor proposes the remembered file name without its extension. Accepting that proposal
// in an open dialog opens the file with the chosen filter's extension; it was reported missing.
TEST_F(PlatformTest, OpenDialogCompletesABareNameWithTheFilterExtension) {
  dir_.Write("hero.char", "x");
  dir_.Write("hero.png", "x");
  // Presses Open; a "file not found" box is closed and the dialog cancelled.
  static bool reported_missing = false;
  reported_missing = false;
  QTimer accepter;
  QObject::connect(&accepter, &QTimer::timeout, [] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      reported_missing = true;
      box->reject();
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      // Queued: a timer does not fire again while its handler runs, and Open may ask in a box.
      QMetaObject::invokeMethod(dialog, reported_missing ? "reject" : "accept",
                                Qt::QueuedConnection);
    }
  });
  accepter.start(20);
  const std::vector<FileFilter> filters = {{"Velmor.EX Char", {"*.char"}}, {"all", {"*.*"}}};
  int selected = 0;
  std::string path;
  EXPECT_EQ(ChooseFileFiltered(false, "", filters, &selected, dir_.path, "hero", &path), 0);
  EXPECT_FALSE(reported_missing);
  EXPECT_EQ(path, dir_.path + "hero.char");
  EXPECT_EQ(selected, 0);
}

// A translation longer than the layout's English words must not be cut off: a text control whose
// text is wider than the control draws it in a smaller font, as wide as the style says the
// control then needs; a text that fits keeps the window's font, also after a long one.
TEST_F(PlatformTest, TextsWiderThanTheirControlShrinkToFit) {
  struct Case {
    const char* name;
    int (*add)(int id, int window, int w, const std::string& text);
    int width;
    const char* text;  // the Spanish label that was cut off, or one as long
  };
  const Case cases[] = {
      {"option button",
       [](int id, int window, int w, const std::string& text) {
         return AddOptionButton(id, window, 1, 0, 0, w, 20, text);
       },
       60, "Izquierda"},
      {"check box",
       [](int id, int window, int w, const std::string& text) {
         return AddCheckBox(id, window, 0, 30, w, 20, text);
       },
       130, "Corrección de pies pequeños"},
      {"push button",
       [](int id, int window, int w, const std::string& text) {
         return AddPushButton(id, window, 0, 60, w, 24, text);
       },
       90, "Fondo automático"},
      {"static text",
       [](int id, int window, int w, const std::string& text) {
         return AddStaticText(id, window, 0, 90, w, 20, text, kAlignLeft, false);
       },
       60, "Predeterminado"},
  };
  ASSERT_EQ(OpenWindow(kWindow, "w", 0, 0, 300, 200, kStyleCaption), 0);
  QWidget* client = ClientOf(kWindow);
  int id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.add(++id, kWindow, c.width, c.text), 0);
    QWidget* w = FindWidget(id);
    EXPECT_LE(w->sizeHint().width(), c.width) << "created with a long text";
    EXPECT_LT(QFontInfo(w->font()).pixelSize(), QFontInfo(client->font()).pixelSize());

    SetControlText(id, "ok");
    EXPECT_EQ(w->font(), client->font()) << "a short text inherits again";
    SetControlText(id, c.text);
    EXPECT_LE(w->sizeHint().width(), c.width) << "relabelled";
    MoveControl(id, 0, w->y(), 300, w->height());
    EXPECT_EQ(w->font(), client->font()) << "widened until the text fits";
  }
  // A control reaching past the window's right edge fits its text into the part inside.
  ASSERT_EQ(AddOptionButton(++id, kWindow, 2, client->width() - 60, 120, 69, 20, "Derecha"), 0);
  EXPECT_LE(FindWidget(id)->sizeHint().width(), 60) << "past the edge";
  // The window's small font reaches every control whose text fits in it.
  UseSmallFont(kWindow);
  for (int i = 101; i < id; ++i) EXPECT_EQ(FindWidget(i)->font(), client->font()) << i;
}

// A text longer than any control of the layouts holds (a line of a megabyte, or thousands of
// lines) cannot fit in any font: it gets the smallest readable one without being measured at
// every size, shows cut with its whole text in the tool tip, and a short text inherits again
// after it.
TEST_F(PlatformTest, TextTooLongForAnyControlTakesTheSmallestFontUnmeasured) {
  ASSERT_EQ(OpenWindow(kWindow, "w", 0, 0, 300, 200, kStyleCaption), 0);
  QWidget* client = ClientOf(kWindow);
  const std::string one_line(1 << 20, 'W');
  std::string many_lines;
  for (int i = 0; i < 5000; ++i) many_lines += "W\r";
  const std::string* texts[] = {&one_line, &many_lines};
  int id = 100;
  for (const std::string* text : texts) {
    ASSERT_EQ(AddStaticText(++id, kWindow, 0, 0, 120, 20, *text, kAlignLeft, false), 0);
    QWidget* w = FindWidget(id);
    EXPECT_EQ(QFontInfo(w->font()).pixelSize(), SmallestTextPixels());
    EXPECT_EQ(w->font().stretch(), QFont::SemiCondensed);
    EXPECT_EQ(ControlText(id), FromQt(ToQt(*text))) << "the program reads the whole text";
    EXPECT_LE(static_cast<QLabel*>(w)->text().size(), 16 * 258) << "cut before it is measured";
    EXPECT_TRUE(w->toolTip() == ToQt(*text)) << "the tool tip carries the whole text";
    SetControlText(id, "ok");
    EXPECT_EQ(w->font(), client->font());
    EXPECT_TRUE(w->toolTip().isEmpty());
  }
}

// Long translations in the fixed boxes of the layouts: the font never goes below 8 points nor
// narrower than the system's condensed face; a text that fits there shows whole and keeps the
// control's own tool tip, one that does not shows cut with an ellipsis and its tool tip carries
// the whole text, before the control's own tip when that says something else. A short text set
// afterwards shows whole again, with the own tip alone.
TEST_F(PlatformTest, LongLabelsKeepAReadableFontAndTheirWholeTextInTheToolTip) {
  struct Case {
    const char* name;
    int (*add)(int id, int window, int w, const std::string& text);
    int width;
    const char* text;
    const char* own_tip;  // "" for none
    bool cut;
  };
  auto label = [](int id, int window, int w, const std::string& text) {
    return AddStaticText(id, window, 0, 0, w, 18, text, kAlignLeft, false);
  };
  auto option = [](int id, int window, int w, const std::string& text) {
    return AddOptionButton(id, window, 1, 0, 30, w, 20, text);
  };
  auto check = [](int id, int window, int w, const std::string& text) {
    return AddCheckBox(id, window, 0, 60, w, 20, text);
  };
  auto push = [](int id, int window, int w, const std::string& text) {
    return AddPushButton(id, window, 0, 90, w, 24, text);
  };
  const Case cases[] = {
      {"the import window's French range label", label, 95, "Portée de la sélection multiple", "",
       true},
      {"a German check box that fits", check, 120, "Vergrößern", "", false},
      {"the import window's German small feet button, its own text as tip", push, 120,
       "Kleine-Füße-Korrektur", "Kleine-Füße-Korrektur", false},
      {"a Spanish option that fits once narrower", option, 80, "Izquierda", "", false},
      {"a French option cut, its own tip the same text", option, 60, "Arrière-plan", "Arrière-plan",
       true},
      {"a push button cut, its own tip another text", push, 70, "Fond automatique",
       "Détecte le fond", true},
      {"two lines, the longer cut", label, 60, "Ligne derrière\n(objet)", "", true},
  };
  ASSERT_EQ(OpenWindow(kWindow, "w", 0, 0, 300, 200, kStyleCaption), 0);
  UseSmallFont(kWindow);
  QWidget* client = ClientOf(kWindow);
  int id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.add(++id, kWindow, c.width, c.text), 0);
    if (*c.own_tip) SetControlToolTip(id, c.own_tip);
    QWidget* w = FindWidget(id);
    EXPECT_GE(QFontInfo(w->font()).pixelSize(), SmallestTextPixels());
    EXPECT_GE(QFontInfo(w->font()).pointSizeF(), 7.9);
    EXPECT_TRUE(w->font().stretch() == 0 || w->font().stretch() >= QFont::SemiCondensed)
        << w->font().stretch();
    EXPECT_EQ(ControlText(id), c.text) << "the program reads the whole text";
    const QString shown = qobject_cast<QLabel*>(w) ? static_cast<QLabel*>(w)->text()
                                                   : static_cast<QAbstractButton*>(w)->text();
    EXPECT_EQ(shown != ToQt(c.text), c.cut) << FromQt(shown);
    std::string tip = c.own_tip;
    if (c.cut) tip = tip.empty() || tip == c.text ? c.text : std::string(c.text) + "\n" + tip;
    EXPECT_EQ(ControlToolTip(id), tip);
    if (c.cut) {
      EXPECT_TRUE(shown.contains(QChar(0x2026))) << "cut with an ellipsis: " << FromQt(shown);
    } else {
      EXPECT_LE(w->sizeHint().width(), c.width) << "shown whole, and whole inside";
    }

    SetControlText(id, "ok");
    EXPECT_EQ(w->font(), client->font());
    EXPECT_EQ(ControlToolTip(id), c.own_tip);
    SetControlText(id, c.text);
    EXPECT_EQ(ControlToolTip(id), tip) << "cut again";
    MoveControl(id, 0, w->y(), 300, w->height());
    EXPECT_EQ(ControlToolTip(id), c.own_tip) << "widened until the text fits";
    EXPECT_EQ(ControlText(id), c.text);
  }
}

// A changed spin field, track bar, drop-down or tab strip carries its new value in its event: the
// value at the change, even when the control has been set to another one before the event is
// served.
TEST_F(PlatformTest, ChangedControlsCarryTheirNewValue) {
  enum { kSpin = 60, kTrack, kDropDown, kTabs };
  ASSERT_EQ(OpenWindow(kWindow, "w", 0, 0, 300, 200, kStyleCaption), 0);
  ASSERT_EQ(AddNumberField(kSpin, kWindow, 0, 0, 60, 20, 0, 255), 0);
  ASSERT_EQ(AddTrackBar(kTrack, kWindow, 0, 30, 200, 20, 0, 255), 0);
  ASSERT_EQ(AddDropDown(kDropDown, kWindow, 0, 60, 100, 20), 0);
  ASSERT_EQ(AddTabStrip(kTabs, kWindow, 0, 90, 300, 30), 0);
  for (const char* text : {"Body", "Head", "Hair"}) {
    AddListItem(kDropDown, text);
    AddListItem(kTabs, text);
  }
  ShowWindow(kWindow, true);
  struct Case {
    const char* rule;
    int id;
    std::function<void()> user_change;
    int value;
  };
  auto* tabs = static_cast<QTabBar*>(FindWidget(kTabs));
  const Case cases[] = {
      {"a spin field stepped or typed into", kSpin,
       [] { static_cast<QSpinBox*>(FindWidget(kSpin))->setValue(77); }, 77},
      {"a track bar slid", kTrack, [] { static_cast<QSlider*>(FindWidget(kTrack))->setValue(200); },
       200},
      {"a drop-down's next entry by the arrow key", kDropDown,
       [] {
         QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
         QApplication::sendEvent(FindWidget(kDropDown), &down);
       },
       1},
      {"a tab clicked", kTabs,
       [tabs] {
         const QPointF at = tabs->tabRect(2).center();
         Send(tabs, QEvent::MouseButtonPress, at, Qt::LeftButton);
         Send(tabs, QEvent::MouseButtonRelease, at, Qt::NoButton);
       },
       2},
  };
  for (const Case& c : cases) {
    DiscardEvents();
    c.user_change();
    SetControlValue(c.id, 0);  // the program moves the control on before it serves the event
    std::vector<Event> changes;
    Event e;
    while (PollEvent(&e))
      if (e.kind == kEventControl && e.id == c.id) changes.push_back(e);
    ASSERT_EQ(changes.size(), 1u) << c.rule;
    EXPECT_EQ(changes[0].sub, kSubChanged) << c.rule;
    EXPECT_EQ(changes[0].value, c.value) << c.rule;
  }
}

// The written window tree is what the start-up benchmark's plain-Qt reference rebuilds: each
// window, menu entry and control on its own line with its place, its texts (tabs and line breaks
// escaped so that a field stays one field) and what it lists.
TEST_F(PlatformTest, WindowTreeNamesEveryWindowMenuAndControlWithItsPlace) {
  ASSERT_EQ(OpenWindow(kWindow, "Tree\ttitle", 10, 20, 300, 200, kStyleCaption), 0);
  ASSERT_EQ(AddMenu(kMenu, kWindow, 0, "File"), 0);
  ASSERT_EQ(AddMenuCommand(kCommand, kMenu, "Open"), 0);
  AddMenuSeparator(kMenu);
  ASSERT_EQ(AddPushButton(kButton, kWindow, 5, 6, 80, 20, "Go\nnow"), 0);
  ASSERT_EQ(AddDropDown(kOptionA, kWindow, 5, 30, 80, 20), 0);
  AddListItem(kOptionA, "one");
  AddListItem(kOptionA, "two");
  ASSERT_EQ(AddTrackBar(kOptionB, kWindow, 5, 60, 100, 20, -3, 9), 0);
  ASSERT_EQ(AddPicture(kPictureId, kWindow, 5, 90, 40, 40), 0);
  const std::vector<uint8_t> rgb(24 * 32 * 3, 200);
  SetPictureImage(kPictureId, rgb.data(), 24, 32);
  ShowWindow(kWindow, true);
  const std::string path = NativePath("tree.txt");
  ASSERT_EQ(WriteWidgetTree(path), 0);
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const auto has_prefix = [&](const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  };
  const int w = kWindow, t = 1 /* push */;
  const struct {
    const char* name;
    std::string prefix;
  } kCases[] = {
      {"window and its escaped title", "window\t" + std::to_string(w) + "\t1\t"},
      {"menu", "menu\t" + std::to_string(w) + "\t0\tFile"},
      {"command", "item\t" + std::to_string(w) + "\t1\t0\t0\t1\tOpen\t"},
      {"separator", "separator\t" + std::to_string(w) + "\t1"},
      {"push button, text escaped", "control\t" + std::to_string(kButton) + "\t" +
                                        std::to_string(w) + "\t0\t" + std::to_string(t) +
                                        "\t1\t1\t5\t6\t80\t20\t0\t0\t0\tGo\\nnow"},
      {"drop-down with its items", "control\t" + std::to_string(kOptionA) + "\t" +
                                       std::to_string(w) +
                                       "\t0\t5\t1\t1\t5\t30\t80\t20\t0\t0\t2\t\tone\ttwo"},
      {"track bar with its range", "control\t" + std::to_string(kOptionB) + "\t" +
                                       std::to_string(w) +
                                       "\t0\t7\t1\t1\t5\t60\t100\t20\t0\t0\t2\t\t-3\t9"},
      {"picture with its image size", "control\t" + std::to_string(kPictureId) + "\t" +
                                          std::to_string(w) +
                                          "\t0\t9\t1\t1\t5\t90\t40\t40\t24\t32\t0"},
  };
  std::string written;
  for (const std::string& l : lines) written += l + "\n";
  for (const auto& c : kCases)
    EXPECT_TRUE(has_prefix(c.prefix)) << c.name << ": " << c.prefix << "\nwritten:\n" << written;
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("window", 0) == 0 && l.find("Tree\\ttitle") != std::string::npos;
  }));
}
