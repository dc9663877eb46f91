// The desktop and the system: the browser for web addresses and local pages, the one help viewer
// program the editor may have open (in tests, a record of what would have been opened), other
// programs started, and the screen's pixels.
#include <QDesktopServices>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QUrl>

#include <algorithm>

#include "platform/platform_internal.h"
#include "platform/platform_state.h"

namespace {

// Hands web addresses, local pages and programs to the system through Qt and copies screen pixels,
// answering 0 for success and -1 for failure. While recording_openings is set, the functions that
// open something append a line of text and report success without reaching the desktop;
// noting_starts only takes notes, and the launch still happens. The running viewer is a QProcess
// owned through g_platform->viewer, which is null whenever none is held.
int Record(const std::string& what) {
  g_platform->testing.openings.push_back(what);
  return 0;
}

}  // namespace

// BeginTestingChange comes first because it may reset the whole testing record, which would wipe a
// flag set before it.
void RecordDesktopOpenings() {
  BeginTestingChange();
  g_platform->testing.recording_openings = true;
  g_platform->testing.openings.clear();
}

const std::vector<std::string>& DesktopOpenings() {
  return g_platform->testing.openings;
}

void NoteStartedPrograms() {
  BeginTestingChange();
  g_platform->testing.noting_starts = true;
  g_platform->testing.started.clear();
}

const std::vector<std::string>& StartedPrograms() {
  return g_platform->testing.started;
}

int OpenWebAddress(const std::string& address) {
  if (g_platform->testing.recording_openings) return Record("web " + address);
  // Strict parsing makes a malformed address invalid instead of letting Qt repair it.
  QUrl url(ToQt(address), QUrl::StrictMode);
  if (!url.isValid()) return -1;
  return QDesktopServices::openUrl(url) ? 0 : -1;
}

int OpenLocalPage(const std::string& native_path, const std::string& fragment) {
  if (g_platform->testing.recording_openings) return Record("page " + native_path + "#" + fragment);
  // fromLocalFile keeps a "#" in the file name as part of the path, so the fragment has to be set
  // separately.
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(native_path));
  if (!fragment.empty()) url.setFragment(ToQt(fragment));
  return QDesktopServices::openUrl(url) ? 0 : -1;
}

int StartHelpViewer(const std::string& native_program, const std::vector<std::string>& args) {
  std::string line = "viewer " + native_program;
  for (const std::string& a : args) line += " " + a;
  if (g_platform->testing.recording_openings) return Record(line);
  // Placed after the recording check, so a recorded call leaves a running viewer alone, and before
  // the new process, so the pointer to the old one is not lost.
  EndHelpViewer();
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  auto* viewer = new QProcess;
  viewer->setProgram(QString::fromStdString(native_program));
  viewer->setArguments(list);
  viewer->setStandardOutputFile(QProcess::nullDevice());
  viewer->setStandardErrorFile(QProcess::nullDevice());
  viewer->start();
  // Blocks for up to five seconds; on failure the viewer pointer stays null, the previous viewer
  // being gone already.
  if (!viewer->waitForStarted(5000)) {
    delete viewer;
    return -1;
  }
  g_platform->viewer = viewer;
  return 0;
}

void EndHelpViewer() {
  if (!g_platform->viewer) return;
  if (g_platform->viewer->state() != QProcess::NotRunning) {
    g_platform->viewer->terminate();
    // A viewer that ignores the polite request for two seconds is killed, so this can block for
    // about four seconds in all.
    if (!g_platform->viewer->waitForFinished(2000)) {
      g_platform->viewer->kill();
      g_platform->viewer->waitForFinished(2000);
    }
  }
  delete g_platform->viewer;
  g_platform->viewer = nullptr;
}

int StartProgram(const std::string& native_path, const std::vector<std::string>& args,
                 const std::string& native_folder) {
  // Noted before the launch, so a program that fails to start is listed too.
  if (g_platform->testing.noting_starts) g_platform->testing.started.push_back(native_path);
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(native_path), list,
                                 QString::fromStdString(native_folder))
             ? 0
             : -1;
}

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
  // A rectangle wholly off the screen succeeds and stays black.
  if (part.isEmpty()) return 0;
  QPixmap grab = screen->grabWindow(0, part.x() - geometry.x(), part.y() - geometry.y(),
                                    part.width(), part.height());
  if (grab.isNull()) return -1;
  QImage image = grab.toImage().convertToFormat(QImage::Format_RGB888);
  const int rows = std::min(image.height(), part.height());
  const int columns = std::min(image.width(), part.width());
  for (int j = 0; j < rows; ++j) {
    // Skips the rows and columns that lie off the screen: with x = -2, y = 0, width 10 and
    // part.x() = 0, row 1 starts at (1 * 10 + 2) * 3 = byte 36.
    const size_t at = (static_cast<size_t>(part.y() - y + j) * width + (part.x() - x)) * 3;
    std::copy_n(image.constScanLine(j), static_cast<size_t>(columns) * 3, rgb->data() + at);
  }
  return 0;
}
