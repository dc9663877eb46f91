// Shared state of the Qt platform layer: the widget registry and the event queue.
#pragma once

#include <QString>
#include <QWidget>

#include <string>

#include "platform/platform.h"

class QObject;
class QMenu;
class QAction;

// What an identifier stands for.
enum EntryKind { kEntryWindow, kEntryControl, kEntryMenu, kEntryCommand, kEntryTimer };

struct Entry {
  EntryKind kind;
  int window = 0;  // owning window (controls, menus, timers)
  QObject* object = nullptr;
  int control_type = 0;  // for controls: which Add... made it
};

Entry* FindEntry(int id);
QWidget* FindWidget(int id);  // a window or a control
void RegisterEntry(int id, const Entry& entry);
void ForgetEntry(int id);
void ForgetEntriesOfWindow(int window);

// Pushes an event; the only way Qt reaches the programs.
void QueueEvent(int kind, int window, int id, int sub = 0, int x = 0, int y = 0);
// The object that turns close requests and mouse events of windows and pictures into events.
QObject* WindowEventFilter();

// The text of the system (8-bit, UTF-8 or Windows-1252) for display, and back.
QString ToQt(const std::string& text);
std::string FromQt(const QString& text);
