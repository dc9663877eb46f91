// The desktop's browser for web addresses and local pages, and the one help viewer program the
// editor may have open; in tests, a record of what would have been opened.
#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include "platform/platform_internal.h"

namespace {

bool g_recording = false;             // openings are recorded instead of done (tests)
std::vector<std::string> g_openings;  // what the recording openers were asked, in order
QProcess* g_viewer = nullptr;         // the running help viewer started here, or null

int Record(const std::string& what) {
  g_openings.push_back(what);
  return 0;
}

}  // namespace

void RecordDesktopOpenings() {
  g_recording = true;
  g_openings.clear();
}

const std::vector<std::string>& DesktopOpenings() {
  return g_openings;
}

int OpenWebAddress(const std::string& address) {
  if (g_recording) return Record("web " + address);
  QUrl url(ToQt(address), QUrl::StrictMode);
  if (!url.isValid()) return -1;
  return QDesktopServices::openUrl(url) ? 0 : -1;
}

int OpenLocalPage(const std::string& native_path, const std::string& fragment) {
  if (g_recording) return Record("page " + native_path + "#" + fragment);
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(native_path));
  if (!fragment.empty()) url.setFragment(ToQt(fragment));
  return QDesktopServices::openUrl(url) ? 0 : -1;
}

int StartHelpViewer(const std::string& native_program, const std::vector<std::string>& args) {
  std::string line = "viewer " + native_program;
  for (const std::string& a : args) line += " " + a;
  if (g_recording) return Record(line);
  EndHelpViewer();
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  auto* viewer = new QProcess;
  viewer->setProgram(QString::fromStdString(native_program));
  viewer->setArguments(list);
  viewer->setStandardOutputFile(QProcess::nullDevice());
  viewer->setStandardErrorFile(QProcess::nullDevice());
  viewer->start();
  if (!viewer->waitForStarted(5000)) {
    delete viewer;
    return -1;
  }
  g_viewer = viewer;
  return 0;
}

void EndHelpViewer() {
  if (!g_viewer) return;
  if (g_viewer->state() != QProcess::NotRunning) {
    g_viewer->terminate();
    if (!g_viewer->waitForFinished(2000)) {
      g_viewer->kill();
      g_viewer->waitForFinished(2000);
    }
  }
  delete g_viewer;
  g_viewer = nullptr;
}
