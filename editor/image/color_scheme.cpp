// The colour-scheme model of the composer's colour controls: selected group, scheme lists, the
// red, green and blue controls with "Link spin", and the colour step run after every event.
#include "editor/image/color_scheme.h"

#include "common/decimal.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"

namespace {

// [SECTION] Helpers
int Limit(int v) {
  return v < 0 ? 0 : v > 255 ? 255 : v;
}

// The entry is not range-checked here, so callers keep it within 0 to 10.
Color Preset(int entry) {
  return g_composer->color_controls.presets ? g_composer->color_controls.presets[entry]
                                            : MakeColor(0, 0, 0);
}

bool ValidGroup(int group) {
  return group >= 1 && group <= kGroupCount;
}

// The controls show a colour replaced from outside them.
void ShowColor(Color c) {
  ColorControls& cc = g_composer->color_controls;
  cc.value[kComponentRed] = ColorRed(c);
  cc.value[kComponentGreen] = ColorGreen(c);
  cc.value[kComponentBlue] = ColorBlue(c);
  cc.recapture = true;
}

void ClearRequests() {
  // The requested values themselves stay behind; has_request alone decides whether one counts.
  ColorControls& cc = g_composer->color_controls;
  for (bool& r : cc.has_request) r = false;
  cc.take_over = false;
  cc.recapture = false;
}

// Applies a new value of one component; with the link on the other two follow at the captured
// distances. The unlimited new value is the base of the followers.
void ApplyComponent(int component, int v) {
  // Example: differences -50 and 20 with the link on. A request of red 300 gives red 255, green
  // 250 and blue 270, limited to 255. The differences are not retaken from these limited values,
  // so a later request of red 100 gives 50 and 70, the old distances again.
  ColorControls& cc = g_composer->color_controls;
  int* rgb = cc.value;
  const int dg = cc.diff_green, db = cc.diff_blue;
  switch (component) {
    case kComponentRed:
      rgb[0] = Limit(v);
      if (cc.linked) rgb[1] = Limit(v + dg), rgb[2] = Limit(v + dg + db);
      break;
    case kComponentGreen:
      rgb[1] = Limit(v);
      if (cc.linked) rgb[0] = Limit(v - dg), rgb[2] = Limit(v + db);
      break;
    default:
      rgb[2] = Limit(v);
      if (cc.linked) rgb[0] = Limit(v - db - dg), rgb[1] = Limit(v - db);
      break;
  }
}

// Only the selected group normally differs from the record, but "Default" changes all four.
bool WorkingColorsDiffer() {
  const LayerRecord& layer = g_composer->layers[g_composer->current_layer];
  for (int k = 0; k < kGroupCount; ++k)
    if (g_composer->working_copy.current[k] != layer.current[k]) return true;
  return false;
}

}  // namespace

// [SECTION] Display
void InitColorControls(const Color* presets) {
  ColorControls& cc = g_composer->color_controls;
  cc.presets = presets;
  cc.selected_group = 1;
  cc.linked = false;
  cc.diff_green = cc.diff_blue = 0;
  ClearRequests();
  // Needs the presets and the selected group set above, as it looks up list entries and shows that
  // group's colour.
  RefreshColorControls();
  // The refresh has just raised this flag through ShowColor. Dropping it keeps both differences at
  // 0 until a later recapture, such as the one SetLinked requests.
  cc.recapture = false;
}

int SchemeListEntry(int group) {
  if (!ValidGroup(group)) return kSchemeEntryDefault;
  const Color c = g_composer->working_copy.current[group - 1];
  if (c == g_composer->working_copy.defaults[group - 1]) return kSchemeEntryDefault;
  // Searching downwards lets the highest of several equal presets win. Without a preset table
  // every entry reads as black, so a black that is not the default gives 10.
  for (int e = kPresetCount - 1; e >= 0; --e)
    if (Preset(e) == c) return e;
  return kSchemeEntryCustom;
}

void RefreshGroup(int group) {
  if (!ValidGroup(group)) return;
  const int slot = kSlotSwatchFirst + group - 1;
  EnsureSlot(slot, kSwatchSide, kSwatchSide);
  FillSlotBox(slot, 0, 0, kSwatchSide, kSwatchSide, g_composer->working_copy.current[group - 1]);
  g_composer->color_controls.list_entry[group - 1] = SchemeListEntry(group);
}

void RefreshColorControls() {
  for (int k = 1; k <= kGroupCount; ++k) RefreshGroup(k);
  ShowColor(g_composer->working_copy.current[g_composer->color_controls.selected_group - 1]);
}

// [SECTION] Actions
void ChooseSchemeEntry(int group, int entry) {
  if (!ValidGroup(group) || entry < 0 || entry >= kSchemeEntryCount) return;
  ColorControls& cc = g_composer->color_controls;
  cc.selected_group = group;
  Color& current = g_composer->working_copy.current[group - 1];
  // Entry 11 matches neither test: the colour stays, but the group still becomes the selected one.
  if (entry < kPresetCount) current = Preset(entry);
  if (entry == kSchemeEntryDefault) current = g_composer->working_copy.defaults[group - 1];
  // ColorStep writes the controls' colour into the selected group, so they must show this group's
  // colour first, or the previous group's would overwrite it.
  ShowColor(current);
  cc.take_over = true;
}

void SelectGroup(int group) {
  if (!ValidGroup(group)) return;
  g_composer->color_controls.selected_group = group;
  ShowColor(g_composer->working_copy.current[group - 1]);
  g_composer->color_controls.take_over = true;
}

void DefaultAll() {
  for (int k = 0; k < kGroupCount; ++k)
    g_composer->working_copy.current[k] = g_composer->working_copy.defaults[k];
  // ColorStep refreshes the selected group only, so the other three swatches and list entries have
  // to be brought up to date here.
  RefreshColorControls();
  g_composer->color_controls.take_over = true;
}

void SetLinked(bool on) {
  g_composer->color_controls.linked = on;
  // Components changed while the link was off left the differences as they were, so they are taken
  // again from the colour now shown.
  if (on) g_composer->color_controls.recapture = true;
}

void RequestRecapture() {
  g_composer->color_controls.recapture = true;
}

void RequestComponent(int component, int value) {
  if (component < kComponentRed || component > kComponentBlue) return;
  // Far outside 0 to 255 every value limits the same; the bound keeps the link sums in range.
  if (value < -100000) value = -100000;
  if (value > 100000) value = 100000;
  // A second request for the same component before the next ColorStep replaces the first.
  g_composer->color_controls.requested[component] = value;
  g_composer->color_controls.has_request[component] = true;
}

int ParseSpinText(const std::string& text) {
  size_t i = text.find_first_not_of(" \t");
  // Empty or blank text must stop here, since substr throws when given npos as its start.
  if (i == std::string::npos) return 0;
  return static_cast<int>(LeadingDecimal(text.substr(i), -1000000, 1000000));
}

int ChooseMethod(int method) {
  if (method < 0 || method >= kMethodCount || method == g_composer->working_copy.method) return 0;
  g_composer->working_copy.method = static_cast<RecolorMethod>(method);
  // Composes at once instead of waiting for ColorStep, which compares colours and would not notice
  // a new method.
  Compose();
  return 1;
}

// [SECTION] Colour step
int ColorStep() {
  ColorControls& cc = g_composer->color_controls;
  // Must come before ApplyComponent, which uses the differences: a shown 100, 50, 70 gives -50 and
  // 20.
  if (cc.recapture) {
    cc.diff_green = cc.value[kComponentGreen] - cc.value[kComponentRed];
    cc.diff_blue = cc.value[kComponentBlue] - cc.value[kComponentGreen];
  }
  bool changed = false;
  // Stops at the first request found; those for later components are dropped by ClearRequests, not
  // kept for the next event.
  for (int c = kComponentRed; c <= kComponentBlue && !changed; ++c) {
    if (!cc.has_request[c]) continue;
    ApplyComponent(c, cc.requested[c]);
    changed = true;
  }
  // Saved because ClearRequests resets it. Clearing before the early returns keeps a request from
  // acting twice.
  const bool take_over = cc.take_over;
  ClearRequests();
  if (!changed && !take_over) return 0;
  const int group = cc.selected_group;
  g_composer->working_copy.current[group - 1] = MakeColor(cc.value[0], cc.value[1], cc.value[2]);
  RefreshGroup(group);
  // Choosing a group without changing its colour, or a request limited to the value already
  // stored, ends here without a compose.
  if (!WorkingColorsDiffer()) return 0;
  Compose();
  return 1;
}
