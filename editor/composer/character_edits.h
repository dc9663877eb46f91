// Every way the composer changes the character, one function per kind of change: assigning a
// resource, selecting another layer, a colour change from the colour controls, the method,
// resetting and loading. Each leaves the working copy, the colour controls' model and the
// composed images consistent; the composer window shows the result after the event.
#pragma once

#include <string>

// Assigns the resource to the current layer (reads it, keeps the user's colours, composes).
// Returns 0, or -1 (empty path or unreadable file: the layer is unchanged).
int AssignToCurrentLayer(const std::string& path);
// Makes the layer (0 to 6) the current one: the working copy goes back into the previous layer
// and is loaded from the new one, and the colour controls show its values. Nothing is composed.
// Returns 0, or -1 for a layer number outside 0 to 6.
int SelectLayer(int layer);
// The colour controls' requests of this event applied (recapture, component, group or scheme
// choice); composes when the current layer's colours changed. Returns 1 when it composed.
int ApplyColorChange();
// A different method for the current layer composes; the same one does nothing. Returns 1 when
// it composed.
int ChangeMethod(int method);
// Clears the seven layers in index order and composes; the colour controls keep their values,
// which the compose writes back into the current layer. The character has no name any more.
void ResetCharacter();
// Reads a character file, or the character a PNG picture carries, into the seven layers; on success
// the working copy and the colour controls follow the current layer, and it composes. Returns 0, or
// -1 (no layer changed). The file then names the character, which is as saved.
int LoadCharacter(const std::string& path);
// Stores the working copy into the current layer and writes the character file. Returns 0, or -1.
// A written file names the character, which is then as saved.
int SaveCharacter(const std::string& path);

// The composer window's title: "Velmor.EX - NAME" for the character's file name, "Velmor.EX" for a
// character never loaded or saved; " *" after it while the character differs from its file.
std::string ComposerTitle(const std::string& character_name, bool unsaved);

struct SetResources;
// The character carried over to another set: every layer whose resource's file name is found in
// the set's list of the layer's category (the first entry of that name) gets that resource, as
// assigning it would (the user's colours stay); a layer without a namesake is kept. `on_layer`,
// when not null, is told each layer before it is read. The working copy and the colour controls
// follow the current layer, and it composes. Returns the number of layers carried over.
int CarryCharacterToSet(const SetResources& set, void (*on_layer)(int layer));
