// The import window: turns any picture into a layer resource. The composer reaches it through
// these two calls; the program tells it what to do when a resource joins the current set.
#pragma once

// The import window's title, which its messages carry.
constexpr char kImportWindowTitle[] = "Velmor.EX - Import";

// Opens the import window; one that is open is closed and opened anew. Returns 0, or -1.
int OpenImportWindow();
// Queues the import window's request to load the resource under the pointer in the composer;
// the window reads the hovered path when it handles the request. Opens the window first when it
// is closed.
void PostImportLoadRequest();

// Runs after a resource was saved into a category folder of the current set, so that it joins
// the composer's library at once (the program installs the composer's rebuild of its lists);
// null runs nothing.
void SetResourceJoinedSetHook(void (*joined)());

struct WindowRow;
// The import window's row of the window table (import and zoom windows).
extern const WindowRow kImportWindowRow;
