// The colour-scheme model of the composer's colour controls: selected group, scheme lists, the
// red, green and blue controls with "Link spin", and the colour step run after every event.
#pragma once

#include <string>

#include "editor/image/layers.h"

constexpr int kPresetCount = 11;        // scheme entries 0 to 10
constexpr int kSchemeEntryCustom = 11;  // "Costom": leaves the colour as it is
constexpr int kSchemeEntryDefault = 12;
constexpr int kSchemeEntryCount = 13;
constexpr int kMethodCount = 4;
constexpr int kSwatchSide = 15;

enum ColorComponent { kComponentRed = 0, kComponentGreen = 1, kComponentBlue = 2 };

// What the colour controls show and the requests of the current event. The working copy
// (layers.h) holds the colours themselves.
struct ColorControls {
  const Color* presets =
      nullptr;  // the 11 preset colours (g_shell->preset_colors); null reads as black
  int selected_group = 1;          // 1 to 4
  bool linked;                     // "Link spin"
  int diff_green;                  // green - red, taken at the last recapture
  int diff_blue;                   // blue - green, taken at the last recapture
  int value[3];       // red, green, blue as spin field and slider both show them, 0 to 255
  int list_entry[4];  // entry shown by the scheme list of groups 1 to 4
  // Requests of the current event, consumed by ColorStep.
  bool has_request[3];  // a value was typed or slid for red, green, blue in this event
  int requested[3];     // that value, not yet limited
  bool take_over;  // a group or scheme entry was chosen: the controls' colour becomes its colour
  bool recapture;  // the shown colour was replaced from outside: take the link differences anew
};

// Start state: presets as given, group 1 selected, link off, the current layer's colours shown.
void InitColorControls(const Color* presets);

// The scheme list entry that group k (1 to 4) of the working copy shows: 12 "Default" when its
// colour equals its default, else the highest preset index with that colour, else 11 "Costom".
int SchemeListEntry(int group);
// Refreshes group k: swatch slot filled with its colour, list entry by the rule above.
void RefreshGroup(int group);
// After the working copy was loaded (layer change, resource assigned, character read): all four
// groups refreshed, the controls show the selected group's colour, differences recaptured.
void RefreshColorControls();

// The user's actions; each only records what the next ColorStep applies, except where noted.
void ChooseSchemeEntry(int group, int entry);
void SelectGroup(int group);
// "Default": all four groups back to their defaults, refreshed at once.
void DefaultAll();
void SetLinked(bool on);
// The colour-link flag of events that keep the controls but change what they stand for (the
// reset command): the next ColorStep takes the differences anew.
void RequestRecapture();
void RequestComponent(int component, int value);
// A value typed into a spin field, read as a decimal number (leading blanks and a sign allowed,
// reading stops at the first other character, nothing readable is 0; saturates at 1000000).
int ParseSpinText(const std::string& text);
// Method list: stores a different method and composes. Returns 1 when it composed, else 0.
int ChooseMethod(int method);

// The colour step after every event: recapture, at most one component (red before green before
// blue) with the linking rule, then the controls' colour into the selected group; composes when
// the working copy's colours differ from the current layer's record. Returns 1 when it composed.
int ColorStep();
