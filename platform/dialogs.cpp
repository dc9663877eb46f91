// Message boxes (with the scripted answers of the tests) and starting other programs.
#include <QMessageBox>
#include <QProcess>
#include <QStringList>

#include <deque>

#include "common/hooks.h"
#include "platform/platform_internal.h"

namespace {

bool g_scripted = false;               // message boxes answered from the script
std::deque<int> g_script;              // answers still to give, front first
std::vector<ShownMessageBox> g_shown;  // message boxes of scripted mode, in order

int FirstButton(int buttons) {
  return buttons == kButtonsYesNo || buttons == kButtonsYesNoCancel ? kAnswerYes : kAnswerOk;
}

}  // namespace

void ScriptMessageBoxes(const std::vector<int>& answers) {
  g_scripted = true;
  g_script.assign(answers.begin(), answers.end());
  g_shown.clear();
}

const std::vector<ShownMessageBox>& ShownMessageBoxes() {
  return g_shown;
}

int ShowMessageBox(const std::string& title, const std::string& text, int buttons) {
  if (g_scripted) {
    g_shown.push_back({title, text, buttons});
    if (g_script.empty()) return FirstButton(buttons);
    int answer = g_script.front();
    g_script.pop_front();
    return answer;
  }
  QMessageBox box;
  box.setWindowTitle(ToQt(title));
  QString body = ToQt(text);
  body.replace("\r\n", "\n");
  body.replace('\r', '\n');
  box.setText(body);
  switch (buttons) {
    case kButtonsYesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case kButtonsOkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case kButtonsYesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    default:
      box.setStandardButtons(QMessageBox::Ok);
  }
  switch (box.exec()) {
    case QMessageBox::Yes:
      return kAnswerYes;
    case QMessageBox::No:
      return kAnswerNo;
    case QMessageBox::Cancel:
      return kAnswerCancel;
    default:
      return kAnswerOk;
  }
}

int StartProgram(const std::string& native_path, const std::vector<std::string>& args,
                 const std::string& native_folder) {
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(native_path), list,
                                 QString::fromStdString(native_folder))
             ? 0
             : -1;
}
