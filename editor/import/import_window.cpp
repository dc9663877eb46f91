// The import window: its controls, the grouping of colours by mouse, the blink timer, opening,
// closing and relabelling, and its row of the window table.
#include "editor/import/import_window.h"

#include <string>

#include "common/hooks.h"
#include "editor/image/image_slots.h"
#include "editor/import/group_edit.h"
#include "editor/import/group_pictures.h"
#include "editor/import/import_state.h"
#include "editor/import/import_windows.h"
#include "editor/import/picture_convert.h"
#include "editor/import/zoom_picture.h"
#include "editor/shell/language.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "editor/shell/window_table.h"
#include "platform/platform.h"

namespace {

constexpr int kClientWidth = 294;
constexpr int kClientHeight = 432;
// The credits rows below the picture and the controls beside it.
constexpr int kCreditsTop = 340;
constexpr int kCreditsRow = 22;
constexpr int kCreditsLabelWidth = 70;
constexpr int kPictureLeft = 10;
constexpr int kPictureTop = 10;
constexpr int kBlinkMilliseconds = 500;

// The group of each option button, top to bottom, and its label.
constexpr int kOptionGroups[kImportGroupCount] = {kGroupBackground, kGroupDelete, 1, 2, 3, 4};
constexpr int kOptionLabels[kImportGroupCount] = {kTextBackground, kTextDeleteGroup, kTextGroup1,
                                                  kTextGroup2,     kTextGroup3,      kTextGroup4};
constexpr int kCreditsLabels[4] = {kTextCreditsAuthors, kTextCreditsLicence, kTextCreditsSource,
                                   kTextCreditsNote};
constexpr int kBehindLabels[4] = {kTextDirectionBack, kTextDirectionRight, kTextDirectionFront,
                                  kTextDirectionLeft};

// The "Line behind Char|(only Item)" label shows its line break.
std::string TwoLines(std::string text) {
  for (char& c : text)
    if (c == '\r') c = '\n';
  return text;
}

int ReadSelectedGroup() {
  for (int i = 0; i < kImportGroupCount; ++i)
    if (ControlValue(kImportOptionFirst + i) == 1) return kOptionGroups[i];
  return kGroupBackground;
}

// The picture pixel at a position on the picture control; false when there is none.
bool PicturePixel(int control_x, int control_y, int* x, int* y) {
  *x = control_x >> 1;
  *y = control_y >> 1;
  return *x >= 0 && *x < kCellWidth && *y >= 0 && *y < kCellHeight;
}

int EntryAt(int x, int y) {
  return g_import->buffer.pixels[ColumnMajorIndex(x, y)];
}

void ShowSlot(int control, int slot) {
  if (SlotExists(slot))
    SetPictureImage(control, g_slots[slot].rgb, g_slots[slot].width, g_slots[slot].height);
}

// [SECTION] Grouping by mouse

// The selected group's view and swatch after its members changed, then the magnifier.
void GroupChanged() {
  RedrawImportGroup(g_import->selected_group);
  ShowImportPictures();
  UpdateZoomWindow();
}

void RightClick(int control_x, int control_y) {
  int x = 0, y = 0;
  if (!PicturePixel(control_x, control_y, &x, &y)) return;
  if (MultiSelect(EntryAt(x, y), g_import->selected_group, g_shell->prefs.multi_select_range) >= 0)
    GroupChanged();
}

void LeftDown(int control_x, int control_y) {
  int x = 0, y = 0;
  if (!PicturePixel(control_x, control_y, &x, &y)) return;
  g_import->paint_mode = PaintModeFor(EntryAt(x, y), g_import->selected_group);
  g_import->stroke_started = false;
  if (g_import->paint_mode != kPaintNone) {
    // While painting the selected group is shown, so the stroke can be seen at once.
    g_import->blink_phase = 1;
    ShowImportPictures();
  }
}

// Paints the pixels from where the stroke reached last to the pixel under the pointer, so that
// a fast stroke, whose moves arrive pixels apart, misses no colour on its way.
void PaintStep() {
  if (g_import->paint_mode == kPaintNone || !g_import->pointer_known) return;
  const int to_x = g_import->pointer_x >> 1, to_y = g_import->pointer_y >> 1;
  int x = g_import->stroke_started ? g_import->stroke_x : to_x;
  int y = g_import->stroke_started ? g_import->stroke_y : to_y;
  const int dx = to_x > x ? to_x - x : x - to_x, dy = to_y > y ? y - to_y : to_y - y;
  const int step_x = x < to_x ? 1 : -1, step_y = y < to_y ? 1 : -1;
  int error = dx + dy;
  bool changed = false;
  for (;;) {
    if (x >= 0 && x < kCellWidth && y >= 0 && y < kCellHeight)
      changed |= PaintEntry(EntryAt(x, y), g_import->selected_group, g_import->paint_mode);
    if (x == to_x && y == to_y) break;
    const int twice = 2 * error;
    if (twice >= dy) error += dy, x += step_x;
    if (twice <= dx) error += dx, y += step_y;
  }
  g_import->stroke_started = true;
  g_import->stroke_x = to_x;
  g_import->stroke_y = to_y;
  if (changed) GroupChanged();
}

void BlinkTick() {
  if (g_import->paint_mode == kPaintNone && g_shell->prefs.blink == 1)
    g_import->blink_phase ^= 1;
  else
    g_import->blink_phase = 1;
  ShowImportPictures();
  UpdateZoomWindow();
}

// [SECTION] Controls

// The credit a field edits: authors, licence, source, note.
std::string* CreditOfField(int field) {
  ResourceCredits& c = g_import->credits;
  std::string* const fields[4] = {&c.authors, &c.licence, &c.source, &c.note};
  return fields[field];
}

// A field the user changed: the authors field lists them joined by commas.
void ReadCreditsField(int field) {
  const std::string text = ControlText(kImportCreditsFieldFirst + field);
  *CreditOfField(field) = field == 0 ? CreditsAuthorsFromLine(text) : text;
}

void ControlChanged(const Event& event) {
  const int id = event.id;
  if (id >= kImportOptionFirst && id < kImportOptionFirst + kImportGroupCount) {
    ShowImportPictures();
  } else if (id == kImportSmallFeet) {
    SmallFeetCorrection();
    CreateImportPictures();
    ShowImportPictures();
  } else if (id == kImportBlink) {
    g_shell->prefs.blink = ControlValue(kImportBlink);
  } else if (id == kImportZoom) {
    g_shell->prefs.import_zoom = ControlValue(kImportZoom);
    if (g_shell->prefs.import_zoom == 1)
      OpenZoomWindow();
    else
      CloseZoomWindow();
  } else if (id == kImportZoomSlider) {
    g_shell->prefs.zoom_factor = event.value;
    UpdateZoomWindow();
  } else if (id >= kImportBehindFirst && id < kImportBehindFirst + 4) {
    const int bit = 1 << (id - kImportBehindFirst);
    if (ControlValue(id) == 1)
      g_import->buffer.behind |= bit;
    else
      g_import->buffer.behind &= ~bit;
  } else if (id == kImportRangeField) {
    g_shell->prefs.multi_select_range = event.value;
  } else if (id == kImportLoadRequest) {
    LoadHoveredResource();
  } else if (id >= kImportCreditsFieldFirst && id < kImportCreditsFieldFirst + 4) {
    ReadCreditsField(id - kImportCreditsFieldFirst);
  }
}

void AddControls() {
  const int w = kWindowImport;
  UseSmallFont(w);
  AddPicture(kImportPicture, w, kPictureLeft, kPictureTop, kImportViewWidth, kImportViewHeight);
  SetCrossCursor(kImportPicture);
  for (int i = 0; i < kImportGroupCount; ++i) {
    AddOptionButton(kImportOptionFirst + i, w, 0, 184, 10 + 20 * i, 100, 20, "");
    AddPicture(kImportSwatchFirst + i, w, 164, 10 + 20 * i, kImportSwatchSide, kImportSwatchSide);
  }
  SetControlValue(kImportOptionFirst, 1);
  AddPushButton(kImportSmallFeet, w, 165, 132, 120, 20, "");
  AddCheckBox(kImportBlink, w, 164, 154, 120, 20, "");
  AddCheckBox(kImportZoom, w, 164, 174, 120, 20, "");
  AddStaticText(kImportZoomFactorText, w, 164, 194, 120, 20, UiTextAt(kTextZoomFactor), kAlignLeft,
                false);
  AddTrackBar(kImportZoomSlider, w, 164, 214, 120, 20, kZoomFactorMin, kZoomFactorMax);
  AddStaticText(kImportBehindText, w, 164, 256, 120, 30, "", kAlignLeft, false);
  for (int i = 0; i < 4; ++i) AddCheckBox(kImportBehindFirst + i, w, 164 + 34 * i, 286, 27, 20, "");
  AddStaticText(kImportRangeText, w, 164, 310, 95, 18, "", kAlignLeft, false);
  AddNumberField(kImportRangeField, w, 259, 308, 30, 20, 0, 999);
  HideSpinButtons(kImportRangeField);
  for (int i = 0; i < 4; ++i) {
    const int y = kCreditsTop + kCreditsRow * i;
    AddStaticText(kImportCreditsTextFirst + i, w, kPictureLeft, y + 2, kCreditsLabelWidth, 18, "",
                  kAlignLeft, false);
    AddEditField(kImportCreditsFieldFirst + i, w, kPictureLeft + kCreditsLabelWidth, y,
                 kClientWidth - 2 * kPictureLeft - kCreditsLabelWidth, 20, "");
  }
  SetControlValue(kImportBlink, g_shell->prefs.blink == 1 ? 1 : 0);
  SetControlValue(kImportZoomSlider, ClampZoomFactor(g_shell->prefs.zoom_factor));
  SetControlValue(kImportRangeField, g_shell->prefs.multi_select_range);
}

void RelabelImport() {
  if (!WindowExists(kWindowImport)) return;
  SetControlText(kImportRangeText, UiTextAt(kTextMultiSelectRange));
  for (int i = 0; i < kImportGroupCount; ++i) {
    SetControlText(kImportOptionFirst + i, UiTextAt(kOptionLabels[i]));
    SetToolTip(kImportOptionFirst + i, UiTextAt(kOptionLabels[i]));
  }
  SetControlText(kImportBehindText, TwoLines(UiTextAt(kTextLineBehindChar)));
  SetControlText(kImportSmallFeet, UiTextAt(kTextSmallFeetCorrection));
  SetToolTip(kImportSmallFeet, UiTextAt(kTextSmallFeetCorrection));
  SetControlText(kImportZoom, UiTextAt(kTextZoom));
  SetControlText(kImportBlink, UiTextAt(kTextBlink));
  for (int i = 0; i < 4; ++i) SetControlText(kImportBehindFirst + i, UiTextAt(kBehindLabels[i]));
  for (int i = 0; i < 4; ++i)
    SetControlText(kImportCreditsTextFirst + i, UiTextAt(kCreditsLabels[i]));
  RelabelImportMenu();
}

// [SECTION] Events

void HandleImportEvent(const Event& event) {
  if (event.window == kWindowZoom) {
    HandleZoomEvent(event.kind);
    return;
  }
  if (!WindowExists(kWindowImport)) return;
  g_import->selected_group = ReadSelectedGroup();
  // Mouse events of the picture come in its own pixels; the client area passes them on as well,
  // and there they are never over a picture pixel of their own.
  const bool on_picture = event.id == kImportPicture;
  if (on_picture && (event.kind == kEventMouseMove || event.kind == kEventLeftDown ||
                     event.kind == kEventRightDown || event.kind == kEventLeftUp)) {
    g_import->pointer_known = true;
    g_import->pointer_x = event.x;
    g_import->pointer_y = event.y;
  }
  switch (event.kind) {
    case kEventMouseMove:
    case kEventMove:
      UpdateZoomWindow();
      break;
    case kEventRightDown:
      if (on_picture) RightClick(event.x, event.y);
      break;
    case kEventLeftDown:
      if (on_picture) LeftDown(event.x, event.y);
      break;
    case kEventLeftUp:
      PaintStep();  // the last stretch of the stroke
      g_import->paint_mode = kPaintNone;
      break;
    case kEventTimer:
      if (event.id == kTimerImport) BlinkTick();
      break;
    case kEventMenu:
      g_import->paint_mode = kPaintNone;
      RunImportCommand(event.id);
      break;
    case kEventControl:
      if (on_picture) break;  // a click on the picture is its mouse button
      g_import->paint_mode = kPaintNone;
      ControlChanged(event);
      break;
    case kEventClose:
      g_import->paint_mode = kPaintNone;
      AskCloseImportWindow();
      break;
    case kEventDrop:
      g_import->paint_mode = kPaintNone;
      if (event.window == kWindowImport) ImportDroppedFile(DroppedFile(event.sub));
      break;
    default:
      break;
  }
  if (WindowExists(kWindowImport)) PaintStep();
}

void CloseImportWindow() {
  if (!WindowExists(kWindowImport)) return;
  CloseZoomWindow();
  StopTimer(kTimerImport);
  FreeImportPictures();
  CloseWindow(kWindowImport);
  ActivateWindow(kWindowComposer);
}

}  // namespace

// [SECTION] Shared with the menu and zoom files

void ShowImportPictures() {
  const int view = g_import->blink_phase == 1 ? g_import->selected_group : kPlainView;
  ShowSlot(kImportPicture, ImportViewSlot(view));
  for (int i = 0; i < kImportGroupCount; ++i)
    ShowSlot(kImportSwatchFirst + i, ImportSwatchSlot(kOptionGroups[i]));
}

void ShowAutomaticGroups() {
  bool group1 = false;
  for (int e = 0; e < kPaletteSize; ++e) group1 |= g_import->buffer.groups[e] == 1;
  if (group1) {
    for (int i = 0; i < kImportGroupCount; ++i)
      SetControlValue(kImportOptionFirst + i, kOptionGroups[i] == 1 ? 1 : 0);
    g_import->selected_group = 1;
  }
  g_import->blink_phase = 1;
  ShowImportPictures();
  UpdateZoomWindow();
}

void ShowBehindFlags() {
  for (int i = 0; i < 4; ++i)
    SetControlValue(kImportBehindFirst + i, (g_import->buffer.behind >> i) & 1);
}

void ShowImportCredits() {
  if (!WindowExists(kWindowImport)) return;
  SetControlText(kImportCreditsFieldFirst, CreditsAuthorsLine(g_import->credits));
  for (int i = 1; i < 4; ++i) SetControlText(kImportCreditsFieldFirst + i, *CreditOfField(i));
}

void RememberImportCredits() {
  Preferences& p = g_shell->prefs;
  p.credits_authors = CreditsAuthorsLine(g_import->credits);
  p.credits_licence = g_import->credits.licence;
  p.credits_source = g_import->credits.source;
  p.credits_note = g_import->credits.note;
}

void AskCloseImportWindow() {
  if (MessageBox(kImportWindowTitle, UiTextAt(kTextChangesLost), kButtonsYesNo) == kAnswerYes)
    CloseImportWindow();
}

// [SECTION] Entry points

const WindowRow kImportWindowRow = {
    "import",          kImportBlockFirst, kImportBlockLast, kSlotImportFirst,  kSlotImportLast,
    HandleImportEvent, RelabelImport,     nullptr,          CloseImportWindow, nullptr,
};

int OpenImportWindow() {
  CloseImportWindow();
  if (OpenWindow(kWindowImport, kImportWindowTitle, kCentred, kCentred, kClientWidth, kClientHeight,
                 kStyleCaption | kStyleCloseBox | kStyleMinimize) != 0)
    return -1;
  BuildImportMenu();
  AcceptFileDrops(kWindowImport);
  AddControls();
  RelabelImport();
  WatchWindow(kWindowImport);
  ResetImportState();
  ResetImportBuffer();
  // The credits saved last are offered again: most imports are of one maker's pieces.
  const Preferences& p = g_shell->prefs;
  g_import->credits = {CreditsAuthorsFromLine(p.credits_authors), p.credits_licence,
                       p.credits_source, p.credits_note};
  CreateImportPictures();
  ShowImportPictures();
  ShowBehindFlags();
  ShowImportCredits();
  StartTimer(kTimerImport, kWindowImport, kBlinkMilliseconds);
  ShowWindow(kWindowImport, true);
  ActivateWindow(kWindowImport);
  if (g_shell->prefs.import_zoom == 1) {
    SetControlValue(kImportZoom, 1);
    OpenZoomWindow();
  }
  return 0;
}

void PostImportLoadRequest() {
  if (!WindowExists(kWindowImport) && OpenImportWindow() != 0) return;
  Event request;
  request.kind = kEventControl;
  request.window = kWindowImport;
  request.id = kImportLoadRequest;
  PostEvent(request);
  ActivateWindow(kWindowImport);
}
