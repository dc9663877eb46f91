// Message boxes, file and colour dialogs (with the scripted answers of the tests) and the
// clipboard.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QProcess>
#include <QStringList>

#include <cstring>
#include <deque>

#include "common/hooks.h"
#include "platform/platform_internal.h"
#include "platform/platform_state.h"

namespace {

// Runs modal Qt dialogs and turns their results into the program's own codes and values, and moves
// pictures between tightly packed byte arrays and the clipboard. When a script is set in
// g_platform->testing, a dialog call shows nothing and takes the front entry of an answer queue
// instead, with file and folder dialogs sharing one queue. Message boxes, files and folders also
// leave a record of what was asked. Outside scripts, a message box gives way to a termination
// request both before and after it runs.
int FirstButton(int buttons) {
  return buttons == kButtonsYesNo || buttons == kButtonsYesNoCancel ? kAnswerYes : kAnswerOk;
}

// The answer of a box closed without a choice: the one that changes nothing.
int CautiousAnswer(int buttons) {
  switch (buttons) {
    case kButtonsYesNo:
      return kAnswerNo;
    case kButtonsOkCancel:
    case kButtonsYesNoCancel:
      return kAnswerCancel;
    // An unknown value counts as a box with OK alone, as it does in FirstButton and
    // StandardButtons.
    default:
      return kAnswerOk;
  }
}

// Gives the window that was active before a modal dialog the focus again once the dialog has
// closed: without a window manager nobody else does, and the keys of its menus would reach no
// window until the user clicks it.
void ActivateAgain(const QPointer<QWidget>& before) {
  // The QPointer turns null if the window was destroyed while the dialog ran, so a dead window is
  // never touched.
  if (before && before->isVisible()) before->activateWindow();
}

QMessageBox::StandardButtons StandardButtons(int buttons) {
  switch (buttons) {
    case kButtonsYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case kButtonsOkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case kButtonsYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    default:
      return QMessageBox::Ok;
  }
}

}  // namespace

// Builds a box without showing it, so the texts are the ones Qt would put on the buttons. They
// come in the fixed order Yes, No, OK, Cancel, whatever the layout on screen, and button() gives
// null for those the box lacks.
std::vector<std::string> MessageBoxButtonTexts(int buttons) {
  QMessageBox box;
  box.setStandardButtons(StandardButtons(buttons));
  std::vector<std::string> texts;
  for (QMessageBox::StandardButton b :
       {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel})
    if (QAbstractButton* button = box.button(b)) texts.push_back(FromQt(button->text()));
  return texts;
}

void ScriptMessageBoxes(const std::vector<int>& answers) {
  BeginTestingChange();
  PlatformTesting& t = g_platform->testing;
  t.boxes_scripted = true;
  // An empty list still scripts the boxes: each is then answered with its first button.
  t.box_answers.assign(answers.begin(), answers.end());
  t.shown_boxes.clear();
}

const std::vector<ShownMessageBox>& ShownMessageBoxes() {
  PlatformTesting& t = g_platform->testing;
  return t.shown_boxes;
}

int ShowMessageBox(const std::string& title, const std::string& text, int buttons) {
  PlatformTesting& t = g_platform->testing;
  if (t.boxes_scripted) {
    t.shown_boxes.push_back({title, text, buttons});
    // With no answers left the box gets Yes if it has that button, otherwise OK.
    if (t.box_answers.empty()) return FirstButton(buttons);
    // Returned as scripted, without a check that the box has such a button.
    int answer = t.box_answers.front();
    t.box_answers.pop_front();
    return answer;
  }
  // No box is opened once the program is to end; a scripted answer, taken above, goes before this.
  if (TerminationRequested()) return CautiousAnswer(buttons);
  AwaitFontsAhead();
  QMessageBox box;
  box.setWindowTitle(ToQt(title));
  QString body = ToQt(text);
  body.replace("\r\n", "\n");
  body.replace('\r', '\n');
  box.setText(body);
  box.setStandardButtons(StandardButtons(buttons));
  // The box runs its own event loop, so WaitEvent cannot make the idle call meanwhile. The zero
  // timer makes it from the box's loop instead, and taking the hook clears it, so it runs once.
  if (void (*idle)() = TakeIdleHook()) QTimer::singleShot(0, idle);
  // Read before exec(), since the box itself becomes the active window.
  const QPointer<QWidget> before = QApplication::activeWindow();
  int answer = box.exec();
  ActivateAgain(before);
  // A termination signal closes the box from the event loop, so what exec() returned need not be
  // the user's choice.
  if (TerminationRequested()) return CautiousAnswer(buttons);
  switch (answer) {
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

// [SECTION] File and colour dialogs

void ScriptFileDialogs(const std::vector<std::string>& paths) {
  BeginTestingChange();
  PlatformTesting& t = g_platform->testing;
  t.files_scripted = true;
  t.file_answers.assign(paths.begin(), paths.end());
  // Clears the filter script too, so ScriptFileDialogFilters has to be called after this function.
  t.filter_answers.clear();
  t.shown_files.clear();
}

// Sets only the filter indices; they are used while ScriptFileDialogs has scripting on.
void ScriptFileDialogFilters(const std::vector<int>& filters) {
  BeginTestingChange();
  PlatformTesting& t = g_platform->testing;
  t.filter_answers.assign(filters.begin(), filters.end());
}

const std::vector<ShownFileDialog>& ShownFileDialogs() {
  PlatformTesting& t = g_platform->testing;
  return t.shown_files;
}

void ScriptColorDialogs(const std::vector<int>& colors) {
  BeginTestingChange();
  PlatformTesting& t = g_platform->testing;
  // A negative colour in the list plays a cancelled dialog, and so does a list that has run out.
  t.colors_scripted = true;
  t.color_answers.assign(colors.begin(), colors.end());
}

// Colours are packed with red in the lowest byte, then green, then blue: 33023 is red 255, green
// 128, blue 0, as 255 + 256 * 128. On -1 the caller's colour is left as it was.
int ChooseColor(int initial, int* color) {
  PlatformTesting& t = g_platform->testing;
  if (t.colors_scripted) {
    if (t.color_answers.empty()) return -1;
    int c = t.color_answers.front();
    t.color_answers.pop_front();
    if (c < 0) return -1;
    *color = c;
    return 0;
  }
  QColor start(initial & 255, (initial >> 8) & 255, (initial >> 16) & 255);
  const QPointer<QWidget> before = QApplication::activeWindow();
  QColor c = QColorDialog::getColor(start);
  ActivateAgain(before);
  // getColor returns an invalid colour when the dialog is cancelled.
  if (!c.isValid()) return -1;
  *color = c.red() + 256 * c.green() + 65536 * c.blue();
  return 0;
}

namespace {

// "Description (*.png *.bmp)"; "*.*" stands for every file, names without a dot included, and
// becomes "*".
QString QtFilter(const FileFilter& filter) {
  QStringList wildcards;
  for (const std::string& w : filter.wildcards) wildcards << (w == "*.*" ? "*" : ToQt(w));
  return ToQt(filter.description) + " (" + wildcards.join(' ') + ")";
}

}  // namespace

// Here selected is both input and output: the index in filters to start with, and after success
// the one chosen. A cancelled dialog returns -1 and changes neither it nor path.
int ChooseFileFiltered(bool save, const std::string& title, const std::vector<FileFilter>& filters,
                       int* selected, const std::string& folder, const std::string& name,
                       std::string* path) {
  PlatformTesting& t = g_platform->testing;
  if (t.files_scripted) {
    t.shown_files.push_back({save, title, folder, name, filters, *selected});
    // An empty path in the script plays a cancelled dialog and is used up; an exhausted script
    // cancels as well.
    if (t.file_answers.empty() || t.file_answers.front().empty()) {
      if (!t.file_answers.empty()) t.file_answers.pop_front();
      return -1;
    }
    *path = t.file_answers.front();
    t.file_answers.pop_front();
    // Filter answers go with accepted paths only: for the paths "" and "a.png" and the single
    // filter answer 2, the cancelled first call takes none and the second gets 2.
    if (!t.filter_answers.empty()) {
      *selected = t.filter_answers.front();
      t.filter_answers.pop_front();
    }
    return 0;
  }
  QStringList list;
  for (const FileFilter& f : filters) list << QtFilter(f);
  QFileDialog dialog(nullptr, ToQt(title), ToQt(folder));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The editor asks before overwriting in its own words.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters(list);
  // An index out of range leaves the dialog's own starting filter in place.
  if (*selected >= 0 && *selected < list.size()) dialog.selectNameFilter(list[*selected]);
  if (!save) {
    // The proposed name is the remembered one, kept without its extension: an open dialog
    // completes a bare name with the chosen filter's extension, as the save rule does, so that
    // accepting the proposal opens the file instead of reporting it missing.
    auto complete = [&dialog, &list, &filters](const QString& chosen) {
      // The list was built in the order of filters, so a position in one is valid in the other.
      const qsizetype i = list.indexOf(chosen);
      QString suffix;
      if (i >= 0 && !filters[i].wildcards.empty()) {
        const std::string& w = filters[i].wildcards.front();
        // Only a plain extension in the first wildcard counts: "*.png" gives "png" and "*.tar.gz"
        // gives "tar.gz", while "*.*" and "*.jp?" give none and so clear the suffix.
        if (w.rfind("*.", 0) == 0 && w.find_first_of("*?", 2) == std::string::npos)
          suffix = ToQt(w.substr(2));
      }
      dialog.setDefaultSuffix(suffix);
    };
    // Called once for the filter the dialog starts with; the connection below covers later
    // changes. The lambda holds references to locals, which is sound because list is declared
    // before the dialog and outlives it.
    complete(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, complete);
  }
  if (!name.empty()) dialog.selectFile(ToQt(name));
  const QPointer<QWidget> before = QApplication::activeWindow();
  const int result = dialog.exec();
  ActivateAgain(before);
  if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return -1;
  *path = FromQt(dialog.selectedFiles().first());
  // If the dialog's filter text is not in the list, the caller's index stays as it was.
  int index = list.indexOf(dialog.selectedNameFilter());
  if (index >= 0) *selected = index;
  return 0;
}

int ChooseFolder(const std::string& title, const std::string& folder, std::string* path) {
  PlatformTesting& t = g_platform->testing;
  if (t.files_scripted) {
    // Recorded as an open dialog without filters, and answered from the queue of the file dialogs,
    // so a script lists files and folders in the order they will be asked for.
    t.shown_files.push_back({false, title, folder, "", {}, 0});
    std::string answer;
    if (!t.file_answers.empty()) {
      answer = t.file_answers.front();
      t.file_answers.pop_front();
    }
    // Covers both an empty scripted answer, already taken from the queue, and a queue with nothing
    // left.
    if (answer.empty()) return -1;
    *path = answer;
    return 0;
  }
  QFileDialog dialog(nullptr, ToQt(title), ToQt(folder));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return -1;
  *path = FromQt(dialog.selectedFiles().first());
  return 0;
}

int ChooseColorWithCustom(int initial, int custom[16], int* color) {
  PlatformTesting& t = g_platform->testing;
  // Under a script the caller's custom colours stay unchanged and Qt's are not touched.
  if (t.colors_scripted) return ChooseColor(initial, color);
  // Qt keeps one set of custom colours for the whole application, so the caller's sixteen are
  // loaded before the dialog opens.
  for (int i = 0; i < 16; ++i)
    QColorDialog::setCustomColor(
        i, QColor(custom[i] & 255, (custom[i] >> 8) & 255, (custom[i] >> 16) & 255));
  int result = ChooseColor(initial, color);
  // Copied back even after a cancel, because the user may have changed custom colours before
  // closing the dialog.
  for (int i = 0; i < 16; ++i) {
    QColor c = QColorDialog::customColor(i);
    custom[i] = c.red() + 256 * c.green() + 65536 * c.blue();
  }
  return result;
}

// [SECTION] Clipboard

int PutClipboardImage(const uint8_t* rgb, int width, int height, const uint8_t* alpha) {
  if (!rgb || width <= 0 || height <= 0) return -1;
  // Both formats store bytes in the order red, green, blue (and alpha) on any machine, so bytes
  // can be copied without swapping.
  QImage image(width, height, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  for (int y = 0; y < height; ++y) {
    // Copied row by row because QImage pads its rows to four bytes: at width 5 an RGB row holds 15
    // bytes of pixels but takes 16, while the caller's rows have no gaps.
    uchar* line = image.scanLine(y);
    const uint8_t* from = rgb + static_cast<size_t>(y) * width * 3;
    if (!alpha) {
      memcpy(line, from, static_cast<size_t>(width) * 3);
      continue;
    }
    for (int x = 0; x < width; ++x) {
      line[4 * x] = from[3 * x], line[4 * x + 1] = from[3 * x + 1],
               line[4 * x + 2] = from[3 * x + 2];
      // Alpha is a separate plane with one byte per pixel: at width 5, pixel x = 2 of row 1 uses
      // alpha[7] and starts at rgb[21].
      line[4 * x + 3] = alpha[static_cast<size_t>(y) * width + x];
    }
  }
  QGuiApplication::clipboard()->setImage(image);
  return 0;
}

int TakeClipboardImage(std::vector<uint8_t>* rgb, int* width, int* height,
                       std::vector<uint8_t>* alpha) {
  QImage image = QGuiApplication::clipboard()->image();
  // Without a picture on the clipboard the caller's outputs are left untouched.
  if (image.isNull()) return -1;
  // Decided before the conversion below, which replaces the image's own format. A caller that
  // passes no alpha gets plain RGB.
  const bool transparent = alpha && image.hasAlphaChannel();
  // Without premultiplying, a transparent pixel keeps its colour.
  image = image.convertToFormat(transparent ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  *width = image.width();
  *height = image.height();
  rgb->resize(static_cast<size_t>(*width) * *height * 3);
  // An alpha left empty tells the caller that the picture has no alpha channel.
  if (alpha) alpha->clear();
  if (transparent) alpha->resize(static_cast<size_t>(*width) * *height);
  for (int y = 0; y < *height; ++y) {
    const uchar* line = image.constScanLine(y);
    uint8_t* to = rgb->data() + static_cast<size_t>(y) * *width * 3;
    if (!transparent) {
      memcpy(to, line, static_cast<size_t>(*width) * 3);
      continue;
    }
    for (int x = 0; x < *width; ++x) {
      to[3 * x] = line[4 * x], to[3 * x + 1] = line[4 * x + 1], to[3 * x + 2] = line[4 * x + 2];
      (*alpha)[static_cast<size_t>(y) * *width + x] = line[4 * x + 3];
    }
  }
  return 0;
}

// [SECTION] Between test cases

void EndDialogScripts() {
  PlatformTesting& t = g_platform->testing;
  // Real dialogs are back from here on. The records of desktop openings and started programs are
  // not cleared here.
  t.boxes_scripted = t.files_scripted = t.colors_scripted = false;
  t.box_answers.clear();
  t.shown_boxes.clear();
  t.file_answers.clear();
  t.filter_answers.clear();
  t.shown_files.clear();
  t.color_answers.clear();
  // With set_while_stopped off, ResetPlatformState no longer carries the testing record over into
  // the next state; with left_by_run off, the next start does not wipe it.
  t.set_while_stopped = t.left_by_run = false;
}

void ClearClipboard() {
  QGuiApplication::clipboard()->clear();
}
