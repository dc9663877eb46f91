// Relabelling after a language switch, for the windows built so far.
#include "editor/shell/relabel.h"

#include "editor/shell/identifiers.h"
#include "editor/shell/language.h"
#include "platform/platform.h"

void RelabelControls() {
  // Import window: its labels kFirstImportLabel to kLastImportLabel, then its menu bar, once the
  // window exists.
  if (WindowExists(kWindowPreview)) SetControlText(kPreviewClose, ControlLabel(kLabelPreviewClose));
  // CharSet generator (kLabelCharsetSavePicture ...), the composer's tabs, menu bar, controls and
  // its scheme and method lists follow here as those windows are built.
}
