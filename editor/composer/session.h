// The session file: the character on screen when the editor ended, with its set and layer tab,
// so that the next start shows it again however the editor ended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/charset/charset_sheet.h"
#include "editor/image/layers.h"

// In the program folder beside the preferences. Its first block is a character file's block, so
// "Load CHAR" opens it like any character; the second holds the set's folder name and the tab;
// the third, which earlier readers never look at, the CharSet sheet and the character's file.
constexpr char kSessionFile[] = "Velmor.EX.session";

// What the third block keeps: the sheet's cells (a used cell's pixels, and its character when
// it has one) and the name and saved state the composer's title shows.
struct SessionSheet {
  bool used[kCharsetCells] = {};
  Color cells[kCharsetCells][kCellPixels];         // of the used cells only
  std::vector<uint8_t> characters[kCharsetCells];  // character blocks; empty for none
  std::string character_name;  // file name of the character last loaded or saved; "" for none
  bool unsaved = false;        // the character differed from that file
};

struct SessionState {
  LayerRecord layers[kLayerCount];
  std::string set_name;  // folder name of the set that was current; "" for none
  int tab = 0;           // layer tab, 0 to 6
  SessionSheet sheet;    // empty for a session written before the sheet was kept
};

// The bytes of the session's two blocks for the layers, set and tab: the character block and the
// text "set name" CR LF "tab" CR LF. What the autosave compares to see whether anything changed.
void EncodeSession(const LayerRecord* layers, const std::string& set_name, int tab,
                   std::vector<uint8_t>* character_block, std::string* text_block);
// The bytes of the third block: "VSHT" and version 1; the unsaved flag (one byte), the name's
// length (two bytes, low first) and its bytes; per cell a byte of flags (1 used, 2 with a
// character), for a used cell its 9216 colours (four bytes each, low first) and for one with a
// character the block's length (four bytes) and the block.
void EncodeSessionSheet(const SessionSheet& sheet, std::vector<uint8_t>* sheet_block);
// Writes the session file whole (the previous one stays on failure); a link or anything but a
// regular file at the name is refused, never followed or written through. Returns 0, or -1.
int WriteSessionFile(const std::string& path, const std::vector<uint8_t>& character_block,
                     const std::string& text_block, const std::vector<uint8_t>& sheet_block);
// Reads a session file; all or nothing. A missing or damaged file, a set name with a folder
// separator, a tab outside 0 to 6 or a damaged third block gives -1 and leaves *state as it was.
// A file of two blocks gives an empty sheet.
int ReadSessionFile(const std::string& path, SessionState* state);
// The same reading into a state of its own, made only once the file opens (a start-up without
// a session makes none); null where ReadSessionFile gives -1.
std::unique_ptr<SessionState> ReadSessionFileToNew(const std::string& path);

// [SECTION] The editor's session (session_window.cpp)
// Reads the session file at start-up, before the resource lists are built: its set becomes the
// current one when it is among the sets found, and its sheet fills the generator's cells. writer
// false: another editor runs on this program folder, and this one never writes the file. A link
// or anything but a regular file at the session's name is none of the editor's: the run goes on
// without a session, neither reading nor writing it (SessionRefused).
void ReadSession(bool writer);
// True when the session's name was refused at start-up, for the start-up to say so once.
bool SessionRefused();
// Once the composer stands: the session's character, tab and colours shown, and the file its
// title names, marked unsaved as it was; without a session, the first run shows the example
// hero. The history starts afterwards.
void ShowSessionCharacter(bool first_run);
// The composer's timer tick: writes the session when the character, set, tab, sheet or title
// changed and the last check lies a few seconds back.
void SessionTick();
// At shutdown, whatever the way: the session as it stands.
void WriteSessionAtShutdown();
