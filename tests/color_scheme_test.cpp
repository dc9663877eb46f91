// The colour-scheme model driven by tables of events: scheme lists and their display rule,
// group selection, "Default", the method list and the linked red, green and blue controls.
#include <gtest/gtest.h>

#include <vector>

#include "editor/composer/composer_layout.h"
#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"

namespace {

Color Rgb(int r, int g, int b) {
  return MakeColor(r, g, b);
}

const Color kPresets[kPresetCount] = {Rgb(0, 0, 255),     Rgb(255, 228, 1),  Rgb(61, 255, 1),
                                      Rgb(178, 116, 255), Rgb(255, 85, 1),   Rgb(255, 1, 180),
                                      Rgb(255, 0, 0),     Rgb(1, 255, 210),  Rgb(0, 0, 0),
                                      Rgb(127, 127, 127), Rgb(255, 255, 255)};

// One user action followed by the colour step, as the event loop runs them.
enum Kind { kSelect, kScheme, kDefault, kLink, kUnlink, kRed, kGreen, kBlue, kMethod, kIdle };
struct Event {
  Kind kind;
  int a = 0, b = 0;
};

// Returns what the colour step (or the method list) answered: 1 when it composed.
int Act(const Event& e) {
  switch (e.kind) {
    case kSelect:
      SelectGroup(e.a);
      break;
    case kScheme:
      ChooseSchemeEntry(e.a, e.b);
      break;
    case kDefault:
      DefaultAll();
      break;
    case kLink:
      SetLinked(true);
      break;
    case kUnlink:
      SetLinked(false);
      break;
    case kRed:
      RequestComponent(kComponentRed, e.a);
      break;
    case kGreen:
      RequestComponent(kComponentGreen, e.a);
      break;
    case kBlue:
      RequestComponent(kComponentBlue, e.a);
      break;
    case kMethod:
      return ChooseMethod(e.a) + ColorStep();
    case kIdle:
      break;
  }
  return ColorStep();
}

Color Shown() {
  const int* v = g_composer->color_controls.value;
  return Rgb(v[0], v[1], v[2]);
}

class ColorSchemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_composer->background_color = Rgb(255, 255, 255);
    InitImageModel();
    g_composer->current_layer = 3;
    LayerRecord& layer = g_composer->layers[3];
    const Color defaults[4] = {Rgb(255, 0, 0), Rgb(0, 0, 255), Rgb(10, 20, 30), Rgb(1, 1, 1)};
    for (int k = 0; k < 4; ++k) layer.current[k] = layer.defaults[k] = defaults[k];
    LoadWorkingCopy();
    InitColorControls(kPresets);
  }
};

}  // namespace

// [SECTION] Scheme lists
TEST_F(ColorSchemeTest, SchemeEntriesSetColoursAndListsFollowTheDisplayRule) {
  struct Step {
    const char* rule;
    Event event;
    int group;     // group whose colour and list are checked
    Color colour;  // its current colour afterwards
    int list;      // its list entry afterwards
    int composed;  // what the step answered
  } steps[] = {
      {"initial lists show Default", {kIdle}, 1, Rgb(255, 0, 0), 12, 0},
      {"Red over a red default shows Default", {kScheme, 1, 6}, 1, Rgb(255, 0, 0), 12, 0},
      {"a preset sets the colour and composes", {kScheme, 2, 4}, 2, Rgb(255, 85, 1), 4, 1},
      {"Costom keeps the colour, the list falls back to the preset",
       {kScheme, 2, 11},
       2,
       Rgb(255, 85, 1),
       4,
       0},
      {"Default takes the default back", {kScheme, 2, 12}, 2, Rgb(0, 0, 255), 12, 1},
      {"a colour matching no preset shows Costom", {kRed, 77}, 2, Rgb(77, 0, 255), 11, 1},
      {"moving back onto the default shows Default", {kRed, 0}, 2, Rgb(0, 0, 255), 12, 1},
      {"then away from it again", {kRed, 255}, 2, Rgb(255, 0, 255), 11, 1},
      {"moving onto a preset's colour shows that preset", {kBlue, 0}, 2, Rgb(255, 0, 0), 6, 1},
      {"Black preset", {kScheme, 3, 8}, 3, Rgb(0, 0, 0), 8, 1},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(Act(s.event), s.composed) << s.rule;
    EXPECT_EQ(g_composer->working_copy.current[s.group - 1], s.colour) << s.rule;
    EXPECT_EQ(g_composer->color_controls.list_entry[s.group - 1], s.list) << s.rule;
    EXPECT_EQ(g_composer->color_controls.selected_group, s.group) << s.rule;
    EXPECT_EQ(Shown(), s.colour) << s.rule << ": the controls show the selected group";
    EXPECT_EQ(g_composer->layers[3].current[s.group - 1], s.colour)
        << s.rule << ": stored by compose";
  }
  // The swatch of group 3 shows its colour.
  EXPECT_EQ(GetSlotPixel(kSlotSwatchFirst + 2, 7, 7), Rgb(0, 0, 0));
  EXPECT_EQ(g_slots[kSlotSwatchFirst + 2].width, kSwatchSide);
}

TEST_F(ColorSchemeTest, EqualPresetsShowTheHighestIndex) {
  Color presets[kPresetCount];
  for (int e = 0; e < kPresetCount; ++e) presets[e] = kPresets[e];
  presets[2] = presets[9] = Rgb(5, 5, 5);
  InitColorControls(presets);
  Act({kScheme, 1, 2});
  EXPECT_EQ(g_composer->color_controls.list_entry[0], 9);
  InitColorControls(kPresets);  // the presets above go with the case
}

// [SECTION] Groups, "Default" and the method
TEST_F(ColorSchemeTest, SelectGroupShowsItsColourAndDefaultAllRestoresEveryGroup) {
  Act({kScheme, 1, 0});
  Act({kScheme, 2, 1});
  EXPECT_EQ(Act({kSelect, 1}), 0) << "selecting a group changes no colour";
  EXPECT_EQ(Shown(), kPresets[0]);
  // Group 1 back to its default by hand; group 2 still differs. "Default" must still compose
  // although the selected group's colour no longer changes.
  Act({kScheme, 1, 12});
  EXPECT_EQ(Act({kDefault}), 1);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(g_composer->layers[3].current[k], g_composer->layers[3].defaults[k]) << k;
    EXPECT_EQ(g_composer->color_controls.list_entry[k], 12) << k;
  }
  EXPECT_EQ(Act({kDefault}), 0) << "nothing left to change";
}

TEST_F(ColorSchemeTest, MethodListComposesOnlyOnChange) {
  EXPECT_EQ(ChooseMethod(0), 0) << "the method already selected";
  EXPECT_EQ(ChooseMethod(2), 1);
  EXPECT_EQ(g_composer->layers[3].method, 2) << "stored by the compose";
  EXPECT_EQ(ChooseMethod(4), 0) << "outside the list";
  EXPECT_EQ(g_composer->working_copy.method, 2);
}

// [SECTION] Red, green and blue controls
TEST_F(ColorSchemeTest, LinkedComponentsKeepCapturedDifferences) {
  struct Step {
    const char* rule;
    Event event;
    Color shown;
  } steps[] = {
      {"select group 3 (10, 20, 30)", {kSelect, 3}, Rgb(10, 20, 30)},
      {"link on captures 10 and 10", {kLink}, Rgb(10, 20, 30)},
      {"red 250 pushes green and blue to the limit", {kRed, 250}, Rgb(250, 255, 255)},
      {"red back to 10 restores them", {kRed, 10}, Rgb(10, 20, 30)},
      {"green moves red and blue", {kGreen, 100}, Rgb(90, 100, 110)},
      {"blue moves both, limited at 0", {kBlue, 5}, Rgb(0, 0, 5)},
      {"blue back", {kBlue, 30}, Rgb(10, 20, 30)},
      {"unlinked, only red moves", {kUnlink}, Rgb(10, 20, 30)},
      {"red alone", {kRed, 200}, Rgb(200, 20, 30)},
      {"link on again captures -180 and 10", {kLink}, Rgb(200, 20, 30)},
      {"green 0 limits red at 255 from above? no: red = 0 + 180", {kGreen, 0}, Rgb(180, 0, 10)},
      {"a scheme entry recaptures", {kScheme, 3, 9}, Rgb(127, 127, 127)},
      {"so red moves all three by the same step", {kRed, 100}, Rgb(100, 100, 100)},
      {"values above 255 are limited", {kRed, 300}, Rgb(255, 255, 255)},
  };
  for (const Step& s : steps) {
    Act(s.event);
    EXPECT_EQ(Shown(), s.shown) << s.rule;
    EXPECT_EQ(g_composer->working_copy.current[2], s.shown) << s.rule;
  }
}

TEST_F(ColorSchemeTest, OneComponentPerEventRedFirst) {
  RequestComponent(kComponentBlue, 40);
  RequestComponent(kComponentGreen, 30);
  RequestComponent(kComponentRed, 20);
  EXPECT_EQ(ColorStep(), 1);
  EXPECT_EQ(Shown(), Rgb(20, 0, 0));
  RequestComponent(kComponentBlue, 40);
  RequestComponent(kComponentGreen, 30);
  ColorStep();
  EXPECT_EQ(Shown(), Rgb(20, 30, 0));
}

TEST_F(ColorSchemeTest, SpinTextReadsAsDecimalNumber) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"", 0},    {"17", 17}, {"  42", 42}, {"12abc", 12},
               {"abc", 0}, {"-5", -5}, {"+8", 8},    {"99999999999999", 1000000}};
  for (const auto& c : cases) EXPECT_EQ(ParseSpinText(c.text), c.value) << c.text;
  // A typed value outside 0 to 255 is limited when it is applied.
  RequestComponent(kComponentGreen, ParseSpinText("-5"));
  ColorStep();
  EXPECT_EQ(g_composer->color_controls.value[kComponentGreen], 0);
  RequestComponent(kComponentGreen, ParseSpinText("99999999999999"));
  ColorStep();
  EXPECT_EQ(g_composer->color_controls.value[kComponentGreen], 255);
}

TEST_F(ColorSchemeTest, ListTexts) {
  EXPECT_EQ(SchemeEntryText(6), "Red");
  EXPECT_EQ(SchemeEntryText(11), "Costom");
  EXPECT_EQ(SchemeEntryText(12), "Default");
  EXPECT_EQ(SchemeEntryText(13), "");
  EXPECT_EQ(MethodEntryText(3), "Methode 2 (mid)");
}
