// The about window: the built-in pictures, the version, the authors and the two links.
#pragma once

#include "editor/shell/identifiers.h"

struct Event;
struct WindowRow;

// Identifiers of the about window's controls, inside its block.
enum AboutId {
  kAboutPictureFirst = kWindowAbout + 1,  // pictures 1 to 7; 6 and 7 are links
  kAboutToolkitLink = kAboutPictureFirst + 5,
  kAboutSiteLink = kAboutPictureFirst + 6,
  kAboutVersion = kAboutPictureFirst + 7,
  kAboutWrittenBy,
  kAboutDevelopedWith,
  kAboutVisit,
  kAboutSite,
  kAboutCredit,
  kAboutClose,
  kAboutLicence,  // the starter library's licence
};

// Opens the about window centred on the screen; one that is open is closed first. Returns 0, or
// -1 when a picture cannot be unpacked or the window cannot be made.
int OpenAboutWindow();
// Closes the window if it is open and releases its pictures; the composer window becomes active.
void CloseAboutWindow();
void AboutHandler(const Event& event);

extern const WindowRow kAboutWindowRow;
