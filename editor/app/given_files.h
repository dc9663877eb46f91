// Files handed to the editor from outside: the command line's file and dropped files.
#pragma once

#include <string>

struct Event;

// A file of the command line or dropped on the composer: a layer resource opens in the import
// window as "Load resource" opens it; a character file, or a picture that carries one, in the
// composer as "Load CHAR" opens it; a picture without a character asks whether to import it in
// the import window (kTextPictureHoldsNoCharacter); anything else says "Can't open file.".
// Returns 0 when the composer or the import window took it, else -1.
int OpenGivenFile(const std::string& path);

// Takes a drop that is not the dropped-on window's own: every drop on the composer
// (OpenGivenFile) and a character file dropped on the import window, which asks whether to open
// it in the composer (kTextOpenCharacterInComposer). Returns true when the drop was taken; the
// windows' rows handle the rest.
bool RouteDroppedFile(const Event& event);
