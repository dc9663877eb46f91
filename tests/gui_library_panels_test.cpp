// The library panels with long lists, offscreen: buttons only for the cells that can be seen,
// following every kind of scroll with the right pictures and names; damaged files reported when
// the set is read; and the keyboard: Tab into the panel, arrows, Enter, Ctrl+Tab.
#include <algorithm>

#include "editor/composer/composer_layout.h"
#include "editor/composer/history.h"
#include "editor/image/composer_state.h"
#include "editor/resources/library_state.h"
#include "editor/resources/resource_file.h"
#include "tests/gui_composer_fixture.h"

namespace {

class LibraryPanelsTest : public ComposerTest {
 protected:
  // The hair list made long and shown.
  void LongHairList(int copies) {
    AddCopies("normal\\hair", copies);
    SwitchSet(0);
    SelectTab(2);
    Run();
  }
  const ScrollPanel& Panel(int category) {
    return *FindScrollPanel(&g_library->panels, LibraryPanelId(category));
  }
  // The thumb's position at the end of the bar, as far as a user can drag it.
  int BarEnd(int category) {
    const ScrollPanel& p = Panel(category);
    return ScrollBarMaximum(p.requested_height, p.visible_height);
  }
  int Columns(int category) {
    return std::max(1, (Panel(category).width - ScrollBarExtent()) / kGridCellWidth);
  }
  // The entries of the list that have a button.
  std::vector<int> Made(int category) {
    std::vector<int> made;
    const std::vector<ResourceEntry>& list = g_library->resource_lists[category];
    for (size_t k = 0; k < list.size(); ++k)
      if (ControlExists(list[k].button)) made.push_back(static_cast<int>(k));
    return made;
  }
  // The entry's button is in its cell and shows the thumbnail of its file.
  void ExpectShown(int category, int k) {
    const ResourceEntry& e = g_library->resource_lists[category][static_cast<size_t>(k)];
    ASSERT_TRUE(ControlExists(e.button)) << "entry " << k;
    int x = 0, y = 0;
    GridCellPosition(k, Columns(category), &x, &y);
    Rect r = RectOf(e.button);
    EXPECT_EQ(r.x, x) << "entry " << k;
    EXPECT_EQ(r.y, y) << "entry " << k;
    ASSERT_EQ(ReadResourceThumbnail(e.path, kSlotTemp), 0) << e.path;
    EXPECT_TRUE(ShowsSlot(e.button, kSlotTemp)) << "entry " << k;
    FreeSlot(kSlotTemp);
  }
  // Whether the entry's cell lies in the panel's frame as it is scrolled now.
  bool InFrame(int category, int k) {
    const ScrollPanel& p = Panel(category);
    int x = 0, y = 0;
    GridCellPosition(k, Columns(category), &x, &y);
    return y + p.offset_y >= 0 && y + kThumbButtonHeight + p.offset_y <= p.visible_height;
  }
  void Key(const std::string& keys) {
    ASSERT_EQ(SendKeyPress(keys), 0) << keys;
    Run();
  }
};

}  // namespace

TEST_F(LibraryPanelsTest, ButtonsAreMadeForTheCellsSeenAndFollowEveryScroll) {
  LongHairList(400);
  const std::vector<ResourceEntry>& hair = g_library->resource_lists[kCategoryHair];
  ASSERT_EQ(hair.size(), 402u);
  const int bar = PanelVerticalBarId(LibraryPanelId(kCategoryHair));
  const struct {
    const char* name;
    int kind, sub, x;
  } kScrolls[] = {
      {"at the start", 0, 0, 0},
      {"a step down", kEventScroll, kScrollLineDown, 0},
      {"a page down", kEventScroll, kScrollPageDown, 0},
      {"the wheel, two notches down", kEventWheel, -2, 0},
      {"the thumb dragged to the middle", kEventScroll, kScrollThumbTrack, 1500},
      {"the thumb released at the end", kEventScroll, kScrollThumbPosition, -1},
      {"a page back up", kEventScroll, kScrollPageUp, 0},
      {"the thumb back at the start", kEventScroll, kScrollThumbPosition, 0},
  };
  for (const auto& s : kScrolls) {
    SCOPED_TRACE(s.name);
    if (s.kind != 0) {
      Post(s.kind, s.kind == kEventWheel ? PanelContentId(LibraryPanelId(kCategoryHair)) : bar,
           s.sub, s.x < 0 ? BarEnd(kCategoryHair) : s.x);
      Run();
    }
    const std::vector<int> made = Made(kCategoryHair);
    ASSERT_FALSE(made.empty());
    EXPECT_LT(made.size(), hair.size() / 2) << "buttons for far more than the frame shows";
    // Every cell in the frame has its button with its picture, and the made ones are one run.
    for (int k = 0; k < static_cast<int>(hair.size()); ++k)
      if (InFrame(kCategoryHair, k)) ExpectShown(kCategoryHair, k);
    EXPECT_EQ(made.back() - made.front() + 1, static_cast<int>(made.size()));
  }
  EXPECT_TRUE(ControlExists(hair[0].button)) << "back at the start";
  EXPECT_FALSE(ControlExists(hair.back().button));
}

// A hidden panel makes no buttons of its own: shown, it makes them for the cells in its frame,
// with their pictures, and keeps them when it is hidden again.
TEST_F(LibraryPanelsTest, AHiddenPanelMakesItsButtonsOnceShown) {
  AddCopies("normal\\hair", 60);
  SwitchSet(0);
  Run();
  ASSERT_EQ(ControlValue(kLayerTabs), 0);
  EXPECT_TRUE(Made(kCategoryHair).empty());
  SelectTab(2);
  Run();
  const std::vector<int> made = Made(kCategoryHair);
  ASSERT_FALSE(made.empty());
  for (int k = 0; k < static_cast<int>(g_library->resource_lists[kCategoryHair].size()); ++k)
    if (InFrame(kCategoryHair, k)) ExpectShown(kCategoryHair, k);
  SelectTab(0);
  Run();
  EXPECT_EQ(Made(kCategoryHair), made);
}

TEST_F(LibraryPanelsTest, AThumbnailScrolledIntoViewIsHoveredAndChosenByItsIdentifier) {
  LongHairList(300);
  const std::vector<ResourceEntry>& hair = g_library->resource_lists[kCategoryHair];
  const ResourceEntry& last = hair.back();
  ASSERT_FALSE(ControlExists(last.button));
  // Chosen without a button, as another part of the program may name it.
  Click(last.button);
  EXPECT_EQ(g_composer->layers[2].name, FileNamePart(last.path));
  Post(kEventScroll, PanelVerticalBarId(LibraryPanelId(kCategoryHair)), kScrollThumbPosition,
       BarEnd(kCategoryHair));
  Run();
  ExpectShown(kCategoryHair, static_cast<int>(hair.size()) - 1);
  Post(kEventMouseMove, last.button);
  Run();
  EXPECT_EQ(HoveredResourcePath(), last.path);
  EXPECT_EQ(ControlText(kResourceNameField), ResourceDisplayName(last.path));
  // The button that showed the first thumbnail now serves another: a movement over the first
  // entry's identifier finds no control but still names what that identifier stands for.
  Post(kEventMouseMove, hair[1].button);
  Run();
  EXPECT_EQ(HoveredResourcePath(), hair[1].path);
}

TEST_F(LibraryPanelsTest, ADamagedFileFarDownIsReportedWhenTheSetIsRead) {
  AddCopies("normal\\hair", 200);
  ASSERT_EQ(WriteFileAtomic("normal\\hair\\zz.kfr", "JCxx", 4), 0);
  ScriptMessageBoxes({});
  SwitchSet(0);
  SelectTab(2);
  Run();
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "File is destroyed.\rzz.kfr");
  const std::vector<ResourceEntry>& hair = g_library->resource_lists[kCategoryHair];
  ASSERT_EQ(hair.back().path, "normal\\hair\\zz.kfr");
  Post(kEventScroll, PanelVerticalBarId(LibraryPanelId(kCategoryHair)), kScrollThumbPosition,
       BarEnd(kCategoryHair));
  Run();
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(ControlExists(hair.back().button));
  EXPECT_EQ(PictureImage(hair.back().button, &rgb, &w, &h), -1) << "its button has no picture";
  EXPECT_EQ(ShownMessageBoxes().size(), 1u) << "seen, it is not reported again";
}

TEST_F(LibraryPanelsTest, TabReachesThePanelWhereArrowsMoveTheFocusAndEnterChooses) {
  AddCopies("normal\\body", 120);
  SwitchSet(0);
  SelectTab(0);
  Run();
  const int panel = LibraryPanelId(kCategoryBody);
  const std::vector<ResourceEntry>& body = g_library->resource_lists[kCategoryBody];
  FocusControl(kLayerTabs);
  Run();
  ASSERT_EQ(FocusedControl(), kLayerTabs);
  Key("Tab");
  ASSERT_EQ(FocusedControl(), panel) << "the panel follows the tab strip";
  EXPECT_EQ(FocusedLibraryEntry(), 0) << "entering the panel marks the empty layer's piece";
  const int columns = Columns(kCategoryBody);
  const struct {
    const char* keys;
    int expected;
  } kMoves[] = {{"Right", 1},          {"Right", 2}, {"Down", 2 + columns},
                {"Left", 1 + columns}, {"Up", 1},    {"End", static_cast<int>(body.size()) - 1},
                {"Home", 0},           {"Right", 1}};
  for (const auto& m : kMoves) {
    Key(m.keys);
    EXPECT_EQ(FocusedLibraryEntry(), m.expected) << m.keys;
    EXPECT_TRUE(InFrame(kCategoryBody, FocusedLibraryEntry())) << m.keys << ": scrolled into view";
    EXPECT_TRUE(ControlExists(body[static_cast<size_t>(m.expected)].button)) << m.keys;
  }
  // Enter chooses as a click does: the same resource, one undo step.
  ResetHistory();
  Key("Return");
  EXPECT_EQ(g_composer->layers[0].name, FileNamePart(body[1].path));
  EXPECT_EQ(UndoStepCount(), 1);
  const LayerRecord by_key = g_composer->layers[0];
  ASSERT_EQ(Undo(), 0);
  EXPECT_NE(g_composer->layers[0].name, by_key.name);
  Click(body[1].button);
  EXPECT_EQ(UndoStepCount(), 1);
  EXPECT_TRUE(SameLayer(g_composer->layers[0], by_key)) << "the click gives the same layer";
  // A click moves the keyboard's focus to the clicked thumbnail.
  Click(body[3].button);
  EXPECT_EQ(FocusedLibraryEntry(), 3);
}

TEST_F(LibraryPanelsTest, CtrlTabSwitchesTheLayerTabsRoundAndKeepsTheKeyboardInThePanel) {
  FocusControl(LibraryPanelId(kCategoryBody));
  Run();
  const struct {
    const char* keys;
    int layer;
  } kSwitches[] = {{"Ctrl+Tab", 1},       {"Ctrl+Tab", 2},       {"Ctrl+Shift+Tab", 1},
                   {"Ctrl+Shift+Tab", 0}, {"Ctrl+Shift+Tab", 6}, {"Ctrl+Tab", 0}};
  for (const auto& s : kSwitches) {
    Key(s.keys);
    EXPECT_EQ(g_composer->current_layer, s.layer) << s.keys;
    EXPECT_EQ(ControlValue(kLayerTabs), s.layer) << s.keys;
    EXPECT_EQ(FocusedControl(), LibraryPanelId(CategoryOfLayer(s.layer))) << s.keys;
    EXPECT_TRUE(ControlVisible(LibraryPanelId(CategoryOfLayer(s.layer)))) << s.keys;
  }
  // From elsewhere in the window the keys switch too, and the focus stays where it was.
  FocusControl(kMethodList);
  Run();
  Key("Ctrl+Tab");
  EXPECT_EQ(g_composer->current_layer, 1);
  EXPECT_EQ(FocusedControl(), kMethodList);
}

TEST_F(LibraryPanelsTest, TheMarkStartsOnEachLayersPieceAndTheNameFieldShowsTheMarkedOne) {
  const struct {
    int layer;
    const char* path;
  } kPieces[] = {
      {0, "normal\\body\\b.kfr"}, {4, "normal\\item\\sword.kfr"}, {5, "normal\\item\\hat.kfr"}};
  for (const auto& p : kPieces) {
    SelectTab(p.layer);
    Click(Button(CategoryOfLayer(p.layer), p.path));
  }
  // How the keyboard reaches the layer's thumbnails.
  enum Reach {
    kTabAfterTabClick,  // the focus elsewhere, a click on the layer's tab, then Tab
    kCtrlTab,           // the keyboard in the panel of the layer before
    kCtrlShiftTab,      // ... of the layer after
    kKeysInPanel,       // already there: only the keys
  };
  const struct {
    const char* name;
    int layer;
    Reach reach;
    const char* keys;  // pressed once there
    int entry;         // marked, in the layer's list
    const char* shown;
  } kCases[] = {
      {"Body by Tab after its tab", 0, kTabAfterTabClick, "", 2, "b"},
      {"an arrow moves the mark and the name", 0, kKeysInPanel, "Left", 1, "a"},
      {"Head holds no piece: the empty one", 1, kTabAfterTabClick, "", 0, "leer"},
      {"Item 1 in the shared panel", 4, kTabAfterTabClick, "", 2, "sword"},
      {"Item 2 by Ctrl+Tab, the same panel", 5, kCtrlTab, "", 1, "hat"},
      {"Item 3 by Ctrl+Tab, no piece", 6, kCtrlTab, "", 0, "leer"},
      {"Item 2 again by Ctrl+Shift+Tab", 5, kCtrlShiftTab, "", 1, "hat"},
      {"Item 2's arrow", 5, kKeysInPanel, "Right", 2, "sword"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.reach == kTabAfterTabClick) {
      FocusControl(kMethodList);
      Run();
      int x = 0, y = 0, w = 0, h = 0;
      ASSERT_EQ(TabRect(kLayerTabs, c.layer, &x, &y, &w, &h), 0);
      ASSERT_EQ(DeliverLeftClick(kLayerTabs, x + w / 2, y + h / 2), 0);
      Run();
      EXPECT_EQ(g_composer->current_layer, c.layer);
      ASSERT_EQ(FocusedControl(), kLayerTabs) << "the click gives the tabs the keyboard";
      Key("Tab");
    }
    if (c.reach == kCtrlTab) Key("Ctrl+Tab");
    if (c.reach == kCtrlShiftTab) Key("Ctrl+Shift+Tab");
    if (*c.keys) Key(c.keys);
    EXPECT_EQ(g_composer->current_layer, c.layer);
    EXPECT_EQ(FocusedControl(), LibraryPanelId(CategoryOfLayer(c.layer)));
    EXPECT_EQ(FocusedLibraryEntry(), c.entry);
    EXPECT_EQ(ControlText(kResourceNameField), c.shown);
  }
  // The name field follows the pointer again at its next movement.
  const int hat = Button(kCategoryItem, "normal\\item\\hat.kfr");
  Post(kEventMouseMove, hat);
  Run();
  EXPECT_EQ(ControlText(kResourceNameField), "hat");
  Key("Right");
  EXPECT_EQ(ControlText(kResourceNameField), "sword");
  Post(kEventMouseMove, hat);
  Run();
  EXPECT_EQ(ControlText(kResourceNameField), "hat") << "the same thumbnail under the pointer";
}

namespace {

// A hair list with credits on some pieces, for the search.
class LibrarySearchTest : public LibraryPanelsTest {
 protected:
  std::vector<std::string> Resources() override {
    return {"leer.kfr",
            "normal\\body\\a.kfr",
            "normal\\head\\h.kfr",
            "normal\\hair\\bob.kfr",
            "normal\\hair\\braid.kfr",
            "normal\\hair\\crest.kfr",
            "normal\\hair\\long.kfr",
            "normal\\hair\\pony.kfr",
            "normal\\hair\\spikes.kfr",
            "normal\\item\\hat.kfr",
            "normal\\item\\straw hat.kfr"};
  }
  void SetUp() override {
    LibraryPanelsTest::SetUp();
    const struct {
      const char* path;
      ResourceCredits credits;
    } kCredits[] = {
        {"normal\\hair\\braid.kfr", {"Ada Pixel", "CC0-1.0", "", ""}},
        {"normal\\hair\\crest.kfr", {"Bo Brush\nAda Pixel", "CC-BY-SA-4.0", "", ""}},
        {"normal\\hair\\pony.kfr", {"Cy", "OGA-BY-3.0", "https://example.org/pony", "drawn 2026"}},
    };
    for (const auto& c : kCredits) ASSERT_EQ(SetResourceCredits(c.path, c.credits), 0) << c.path;
    SwitchSet(0);
    SelectTab(2);
    Run();
  }
  // What the user types: the field takes the text, then its change event.
  void Type(const std::string& text) {
    SetControlText(kSearchField, text);
    Post(kEventControl, kSearchField, kSubChanged);
    Run();
  }
  // The file names the shown panel's grid holds, cell by cell, each entry's button in its cell.
  std::vector<std::string> Cells(int category) {
    std::vector<std::string> names;
    const std::vector<ResourceEntry>& list = g_library->resource_lists[category];
    const std::vector<int> shown = ShownLibraryEntries();
    for (size_t i = 0; i < shown.size(); ++i) {
      const ResourceEntry& e = list[static_cast<size_t>(shown[i])];
      names.push_back(ResourceDisplayName(e.path));
      if (!ControlExists(e.button) || !ControlVisible(e.button)) {
        ADD_FAILURE() << names.back() << " has no button shown";
        continue;
      }
      int x = 0, y = 0;
      GridCellPosition(static_cast<int>(i), Columns(category), &x, &y);
      EXPECT_EQ(RectOf(e.button).x, x) << names.back();
      EXPECT_EQ(RectOf(e.button).y, y) << names.back();
    }
    // A hidden entry's button shows nowhere.
    for (size_t k = 0; k < list.size(); ++k) {
      if (std::find(shown.begin(), shown.end(), static_cast<int>(k)) == shown.end()) {
        EXPECT_FALSE(ControlExists(list[k].button) && ControlVisible(list[k].button))
            << list[k].path << " is hidden";
      }
    }
    return names;
  }
  using Names = std::vector<std::string>;
};

}  // namespace

// Each keystroke filters the current layer's thumbnails by name and by credits, the matches
// laid out from the first cell in the list's order; Escape in the field empties it and brings
// every thumbnail back.
TEST_F(LibrarySearchTest, TypingFiltersByNameAndCreditsAndEscapeRestores) {
  const Names all = {"leer", "bob", "braid", "crest", "long", "pony", "spikes"};
  ASSERT_EQ(Cells(kCategoryHair), all);
  const struct {
    const char* name;
    const char* typed;
    Names cells;
  } kCases[] = {
      // Bo Brush wrote crest; pony is OGA-BY-3.0.
      {"one letter", "b", {"leer", "bob", "braid", "crest", "pony"}},
      {"two letters", "br", {"leer", "braid", "crest"}},
      {"three", "bra", {"leer", "braid"}},
      {"back to two", "br", {"leer", "braid", "crest"}},
      {"an author", "ada", {"leer", "braid", "crest"}},
      {"capitals", "ADA", {"leer", "braid", "crest"}},
      {"a licence", "oga-by", {"leer", "pony"}},
      {"a name and an author", "ada cr", {"leer", "crest"}},
      {"no match keeps the empty piece", "zzz", {"leer"}},
      {"the source is not searched", "example.org", {"leer"}},
  };
  for (const auto& c : kCases) {
    Type(c.typed);
    EXPECT_EQ(Cells(kCategoryHair), c.cells) << c.name;
    EXPECT_EQ(Panel(kCategoryHair).offset_y, 1) << c.name << ": shown from the top";
  }
  FocusControl(kSearchField);
  Run();
  Key("Escape");
  EXPECT_EQ(ControlText(kSearchField), "");
  EXPECT_EQ(LibrarySearchText(), "");
  EXPECT_EQ(Cells(kCategoryHair), all);
  EXPECT_EQ(FocusedControl(), kSearchField) << "Escape only empties the field";
}

// The query stays in the field when another layer is shown: that layer's panel is filtered by
// it too, and the one left shows its matches again when it comes back.
TEST_F(LibrarySearchTest, TheQueryFollowsTheLayerTabs) {
  Type("hat");
  EXPECT_EQ(Cells(kCategoryHair), (Names{"leer"}));
  SelectTab(4);
  EXPECT_EQ(Cells(kCategoryItem), (Names{"leer", "hat", "straw hat"}));
  Type("straw");
  EXPECT_EQ(Cells(kCategoryItem), (Names{"leer", "straw hat"}));
  SelectTab(2);
  EXPECT_EQ(Cells(kCategoryHair), (Names{"leer"}));
  Type("");
  SelectTab(5);
  EXPECT_EQ(Cells(kCategoryItem), (Names{"leer", "hat", "straw hat"}));
}

// The panel's keys move through the matches as through a whole list; Down in the field leads
// the keyboard into the panel on the first match and Return chooses it; a piece the search hides
// gives the mark to the first thumbnail shown.
TEST_F(LibrarySearchTest, TheKeyboardMovesThroughTheMatches) {
  const std::vector<ResourceEntry>& hair = g_library->resource_lists[kCategoryHair];
  auto entry = [&](const char* name) {
    return FindResourceByName(kCategoryHair, std::string(name) + ".kfr");
  };
  Click(hair[static_cast<size_t>(entry("long"))].button);  // the layer's piece, hidden below
  Type("ada");
  FocusControl(kSearchField);
  Run();
  Key("Down");
  ASSERT_EQ(FocusedControl(), LibraryPanelId(kCategoryHair));
  EXPECT_EQ(FocusedLibraryEntry(), entry("braid")) << "the first match";
  EXPECT_EQ(ControlText(kResourceNameField), "braid");
  const struct {
    const char* keys;
    const char* marked;
  } kMoves[] = {{"Right", "crest"}, {"Right", "crest"}, {"Home", "leer"},
                {"End", "crest"},   {"Left", "braid"},  {"Left", "leer"}};
  for (const auto& m : kMoves) {
    Key(m.keys);
    EXPECT_EQ(FocusedLibraryEntry(), entry(m.marked)) << m.keys;
  }
  // Return in the field chooses the first match, as a click on it; with no match, or nothing
  // typed, it only leads into the panel and the layer keeps its piece.
  FocusControl(kSearchField);
  Run();
  Type("crest");
  Key("Return");
  EXPECT_EQ(g_composer->layers[2].name, "crest.kfr");
  EXPECT_EQ(FocusedControl(), LibraryPanelId(kCategoryHair));
  EXPECT_EQ(FocusedLibraryEntry(), entry("crest"));
  for (const char* typed : {"zzz", ""}) {
    FocusControl(kSearchField);
    Run();
    Type(typed);
    Key("Return");
    EXPECT_EQ(g_composer->layers[2].name, "crest.kfr") << typed;
    EXPECT_EQ(FocusedControl(), LibraryPanelId(kCategoryHair)) << typed;
    EXPECT_EQ(FocusedLibraryEntry(), 0) << typed;
  }
  // Tab into the panel while the piece is hidden: the mark goes to the first thumbnail shown.
  Click(hair[static_cast<size_t>(entry("long"))].button);
  Type("pony");
  FocusControl(kLayerTabs);
  Run();
  Key("Tab");
  ASSERT_EQ(FocusedControl(), LibraryPanelId(kCategoryHair));
  EXPECT_EQ(FocusedLibraryEntry(), 0);
  Key("Right");
  EXPECT_EQ(FocusedLibraryEntry(), entry("pony"));
}

// The licence list sets the accepted licences: the panels show only those (with the empty
// piece), "No licence stated" stands for pieces without, "Every licence" ends the filter; the
// choice is the preference written at shutdown and read by the next start.
TEST_F(LibrarySearchTest, TheLicenceListFiltersThePanels) {
  Click(kLicenceButton);
  EXPECT_TRUE(MenuChecked(kLicenceEveryCommand));
  EXPECT_EQ(MenuText(kLicenceCommandFirst), "CC0-1.0");
  EXPECT_EQ(MenuText(kLicenceCommandFirst + kListedLicenceCount - 1), "No licence stated");
  const int cc0 = kLicenceCommandFirst, none = kLicenceCommandFirst + kListedLicenceCount - 1;
  const int oga = kLicenceCommandFirst + 5;
  ASSERT_STREQ(kListedLicences[5], "OGA-BY-3.0");
  const struct {
    const char* name;
    int command;
    const char* preference;
    Names cells;
  } kCases[] = {
      {"CC0 alone", cc0, "CC0-1.0", {"leer", "braid"}},
      {"and OGA", oga, "CC0-1.0, OGA-BY-3.0", {"leer", "braid", "pony"}},
      {"and none stated",
       none,
       "CC0-1.0, OGA-BY-3.0, -",
       {"leer", "bob", "braid", "long", "pony", "spikes"}},
      {"CC0 taken out", cc0, "OGA-BY-3.0, -", {"leer", "bob", "long", "pony", "spikes"}},
      {"every licence",
       kLicenceEveryCommand,
       "",
       {"leer", "bob", "braid", "crest", "long", "pony", "spikes"}},
      {"OGA alone", oga, "OGA-BY-3.0", {"leer", "pony"}},
  };
  for (const auto& c : kCases) {
    Menu(c.command);
    EXPECT_EQ(g_shell->prefs.accepted_licences, c.preference) << c.name;
    EXPECT_EQ(Cells(kCategoryHair), c.cells) << c.name;
  }
  Click(kLicenceButton);
  EXPECT_FALSE(MenuChecked(kLicenceEveryCommand));
  EXPECT_TRUE(MenuChecked(oga));
  EXPECT_FALSE(MenuChecked(cc0));
  // With the search: both filters at once.
  Menu(none);
  Type("o");
  EXPECT_EQ(Cells(kCategoryHair), (Names{"leer", "bob", "long", "pony"}));
  EXPECT_NE(PreferencesFileText().find("[library]\r\nlicences = OGA-BY-3.0, -\r\n"),
            std::string::npos);
}

// The resource-name field's tool tip tells the current layer's credits, following the piece and
// the layer; a piece without credits gives none.
TEST_F(LibrarySearchTest, TheNameFieldsToolTipTellsTheLayersCredits) {
  EXPECT_EQ(ControlToolTip(kResourceNameField), "") << "no hair chosen";
  Click(Button(kCategoryHair, "normal\\hair\\crest.kfr"));
  EXPECT_EQ(ControlToolTip(kResourceNameField),
            "Author(s): Bo Brush, Ada Pixel\nLicence: CC-BY-SA-4.0");
  Click(Button(kCategoryHair, "normal\\hair\\pony.kfr"));
  EXPECT_EQ(
      ControlToolTip(kResourceNameField),
      "Author(s): Cy\nLicence: OGA-BY-3.0\nSource: https://example.org/pony\nNote: drawn 2026");
  SelectTab(0);
  EXPECT_EQ(ControlToolTip(kResourceNameField), "") << "the body layer is empty";
  SelectTab(2);
  EXPECT_NE(ControlToolTip(kResourceNameField), "");
  Click(Button(kCategoryHair, "normal\\hair\\long.kfr"));
  EXPECT_EQ(ControlToolTip(kResourceNameField), "") << "a piece without credits";
}

// The loop's idle time reads the lists' credits after the checks, so that the first keystroke
// finds them: a search right after it answers from what was read then, the file gone since.
TEST_F(LibrarySearchTest, TheIdleTimeReadsTheCreditsBeforeTheFirstKeystroke) {
  int slices = 0;
  while (ReadSearchKeysWhenIdle()) ASSERT_LT(++slices, 1000);
  EXPECT_FALSE(ReadSearchKeysWhenIdle()) << "nothing left to read";
  ASSERT_EQ(DeleteFile("normal\\hair\\pony.kfr"), 0);
  Type("cy");
  EXPECT_EQ(Cells(kCategoryHair), (Names{"leer", "pony"}));
}

// The accepted licences, a preference, hold from the lists' making on: the current layer's
// panel is filtered when the set's lists are made, each other one when it is first shown.
TEST_F(LibrarySearchTest, TheAcceptedLicencesHoldWhenTheListsAreMade) {
  g_shell->prefs.accepted_licences = "OGA-BY-3.0, CC0-1.0";
  SwitchSet(0);
  EXPECT_EQ(g_composer->current_layer, 2);
  EXPECT_EQ(Cells(kCategoryHair), (Names{"leer", "braid", "pony"}));
  SelectTab(4);
  EXPECT_EQ(Cells(kCategoryItem), (Names{"leer"})) << "the items state no licence";
  g_shell->prefs.accepted_licences = "-";
  LibraryFilterChanged();
  EXPECT_EQ(Cells(kCategoryItem), (Names{"leer", "hat", "straw hat"}));
  SelectTab(2);
  EXPECT_EQ(Cells(kCategoryHair), (Names{"leer", "bob", "long", "spikes"}));
}
