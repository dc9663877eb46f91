// The UI text table, the tips and the folder display name entries, with the built-in English
// wording they start from.
#include "editor/shell/ui_text.h"

#include <algorithm>

#include "editor/shell/shell_state.h"

// Language files replace these by position; odd spellings are the program's own wording.
const char* const kBuiltInUiText[kUiTextCount] = {
    "Background",
    "Group 1",
    "Group 2",
    "Group 3",
    "Group 4",
    "Warning!|Background color is used in char",
    "Delete-Group",
    "Can't open a window",
    "Import image",
    "Save resource",
    "Load resource",
    "Exit",
    "Can't open file.",
    "Can't save file.",
    "Out of memory.",
    "File is destroyed.",
    "open...",
    "save...",
    "Create pictures",
    "Overwrite file?",
    "Changes lost!|Realy close?",
    "Line behind Char|(only Item)",
    "move",
    "red",
    "green",
    "blue",
    "Link spin",
    "Save picture",
    "Reset",
    "Blue",
    "Yellow",
    "Green",
    "Violet",
    "Orange",
    "Pink",
    "Red",
    "Cyan",
    "Black",
    "Gray",
    "White",
    "Costom",
    "Default",
    "Body",
    "Head",
    "Hair",
    "Suit",
    "Item 1",
    "Item 2",
    "Item 3",
    "Left",
    "Mid",
    "Right",
    "Methode 1 (max)",
    "Methode 1 (mid)",
    "Methode 2 (max)",
    "Methode 2 (mid)",
    "Item",
    "Open set",
    "File saved.",
    "Close",
    "Help",
    "File",
    "Import new resource",
    "About",
    "Sets",
    "Language",
    "Velmor Team",
    "Manual",
    "Work in progress.",
    "Preview",
    "Zoom",
    "Export to clipboard",
    "Import from clipboard",
    "Can't import from clipboard.",
    "Export to image",
    "Thanksgiving",
    "Load CHAR",
    "Save CHAR",
    "CharSet-generator",
    "Copy to CharSet",
    "CharSet is full!",
    "Please click in the background.",
    "Multi-Select range",
    "Auto background",
    "Blink",
    "b",
    "r",
    "f",
    "l",
    "Small-Feet-Correction",
    "Import from clipboard grouped",
    "Import battle-image",
    "Pose 1",
    "Pose 2",
    "Pose 3",
    "Export to battle-image",
    "Convert char to active set.",
    "Zoom factor",
    "Did you know?",
    "Previous",
    "Next",
    "Don't show me this again",
    "Preferences",
    "Edit",
    "Undo",
    "Redo",
    "Randomize",
    "Lock layer",
    "Can't start the updater.",
    "The picture has %1 colours; they were reduced to 256.",
    "The palette is full; %1 colours of the picture were replaced by their nearest.",
    "Group automatically",
    "Import image and group automatically",
    "Export for engines...",
    "The name may hold only the letters A to Z, digits, \"_\", \"-\" and \".\" (at most 64), and "
    "may not begin with \".\" or \"-\".",
    "GameMaker takes names of letters, digits and \"_\" that do not begin with a digit.",
    "Engine",
    "Scale",
    "Name",
    "Folder",
    "Choose...",
    "Export",
    "Cancel",
    "CharSet (older engines)",
    "RPG Maker VX Ace / MV / MZ",
    "Godot 4 (SpriteFrames)",
    "Aseprite JSON (Phaser)",
    "Tiled (tileset)",
    "GameMaker (strips)",
    "Animated GIF",
    "The CharSet is empty.",
    "Facing back (walking away)",
    "Facing right",
    "Facing front (walking towards you)",
    "Facing left",
    "Defold (tile source)",
    "This file is a link or not a regular file. The editor neither reads nor writes it until its "
    "next start.",
    "The picture holds no character. Import it as a layer resource?",
    "This is a character file. Open it in the main window?",
    "The picture is %1 pixels, a character drawn larger. Scale it down to 72 x 128?",
    "The picture is a single 24 x 32 frame. Put it into every frame of the character?",
    "The picture is %1 pixels, not 72 x 128: only its top left part is taken, and black fills "
    "what it does not cover.",
    "Velmor.EX already runs on this folder. This window keeps neither the preferences nor the "
    "session: save your character with \"Save CHAR\".",
    "Windows reserves this name (CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9, also before a "
    "\".\"), and a name may not end with \".\".",
    "and %1 more",
    "Export sheet for engines...",
    "Files saved:",
    "Overwrite files?",
    "Empty all cells of the CharSet?|Edit > Undo brings them back.",
    "All animations",
    "Starter library: CC0-1.0, free to ship without conditions",
    "Author(s):",
    "Licence:",
    "Source:",
    "Note:",
    "Animations",
    "Walk",
    "Idle",
    "Run",
    "Jump",
    "Hurt",
    "Collapse",
    "Spin",
    "Frame timing (ms):",
    "looping",
    "once, the last frame held",
    "The picture has %1 materials: the four largest are the groups, the others stay fixed.",
    "Search: name, author, licence",
    "Licences",
    "Every licence",
    "No licence stated",
    "Credits of",
    "(no author named)",
    "licence:",
    "(none stated)",
    "source:",
    "note:",
    "Without credits (ask their makers):",
    "The licences of these pieces ask you to name their authors where you ship them: see %1.",
    "Some of these licences also ask that what is made from the pieces is shared under the same "
    "licence.",
    "pieces:",
    "Install pack...",
    "Remove pack...",
    "Pack installed: %1",
    "Pack removed: %1",
    "%1 (installed as %2)",
    "Nothing was changed.",
    "The pack is damaged or cut short.",
    "The pack names a file outside its folders: %1",
    "The pack holds a link: %1",
    "The pack holds something that is no resource of a category folder: %1",
    "The pack holds a file that is no readable resource: %1",
    "The pack holds more than a pack may: %1",
    "The pack's manifest is missing or damaged.",
    "The pack holds a file twice: %1",
    "The pack's manifest does not list its files as they are: %1",
    "A pack of this name is installed already: %1",
    "The set holds resources of these names already:|%1|Install the pack's under new names?",
    "The set holds resources of these names already:|%1",
    "No pack of this name is installed: %1",
    "Changed since the pack put them there, so kept:",
    "Can't write into the set: %1",
    "No pack is installed in this set.",
    "Remove pack %1?",
};

namespace {

const char* const kBuiltInTipRest[kTipCount - 1] = {
    "There are five different types of resources. The body, face, suits, hair and items.",
    "The three items tags are linked to the same directory. Basically, you can use three times "
    "the same item.",
    "If you switch to a different style and two resources of the same type have the same name, "
    "then the resource will automatically be changed to the new style.",
    "You can access the importing screen very quickly by right-clicking on the main window.",
    "If you use Velmor.EX in your own language and click on the Velmor-Project link in the About "
    "window, you might see the Velmor site in your language too if your language exists.",
    // Later tips, appended after the first six.
    "Drop a .char file, or a picture that carries its character, on the main window to open it; "
    "drop a picture on the import window to import it.||In a panel of thumbnails the arrow keys "
    "move between the pieces and Enter takes one; Ctrl+Tab goes to the next layer tab. Rest the "
    "mouse on a direction picture to read which way it faces.",
    "Nothing you make is lost. The character on the screen is there again at the next start, "
    "however the editor ended. A PNG saved by the editor carries its character, so \"Load CHAR\" "
    "opens it again; a saved CharSet sheet keeps the characters of its cells, and the generator's "
    "\"Import image\" brings them back. The last five characters you loaded or saved stand at the "
    "end of the File menu.",
};

}  // namespace

#ifndef VELMOR_PROJECT_ADDRESS
#define VELMOR_PROJECT_ADDRESS ""
#endif
const char* const kProjectWebAddress = VELMOR_PROJECT_ADDRESS;

std::string TipWithAddress(const std::string& tip, const std::string& address) {
  const size_t at = tip.find("%1");
  if (at == std::string::npos) return tip;
  std::string shown = tip;
  if (!address.empty()) return shown.replace(at, 2, address);
  // The sentence that names the address goes, to the end of its paragraph; a paragraph that is
  // only that sentence goes whole.
  const size_t paragraph = tip.rfind("||", at);
  const size_t start = paragraph == std::string::npos ? 0 : paragraph + 2;
  size_t end = tip.find("||", at);
  if (end == std::string::npos) end = tip.size();
  const size_t sentence = tip.rfind(". ", at);
  if (sentence != std::string::npos && sentence >= start)
    return shown.erase(sentence + 1, end - sentence - 1);
  if (paragraph != std::string::npos) return shown.erase(paragraph, end - paragraph);
  return shown.erase(0, end == tip.size() ? end : end + 2);
}

std::string BuiltInTip(int index) {
  if (index == 0)
    return "Velmor.EX is an offline version of the Velmor-Project. The project's web site is %1";
  if (index > 0 && index < kTipCount) return kBuiltInTipRest[index - 1];
  return "";
}

const std::string& UiTextAt(int index) {
  return index >= 0 && index < kUiTextCount ? g_shell->ui_text[index]
                                            : g_shell->ui_text[kUiTextCount];
}

const std::string& TipTextAt(int index) {
  return index >= 0 && index < kTipCount ? g_shell->tip_text[index] : g_shell->tip_text[kTipCount];
}

void ReplaceLineBreaks(std::string* text) {
  std::replace(text->begin(), text->end(), '|', '\r');
}

void ResetUiTexts() {
  for (int i = 0; i < kUiTextCount; ++i) {
    g_shell->ui_text[i] = kBuiltInUiText[i];
    ReplaceLineBreaks(&g_shell->ui_text[i]);
  }
  g_shell->ui_text[kUiTextCount].clear();
  for (int i = 0; i < kTipCount; ++i) {
    g_shell->tip_text[i] = TipWithAddress(BuiltInTip(i), kProjectWebAddress);
    ReplaceLineBreaks(&g_shell->tip_text[i]);
  }
  g_shell->tip_text[kTipCount].clear();
  g_shell->folder_name_entries.clear();
}
