// What the CharSet generator's cell menu and buttons do to the sheet, through the shared file and
// colour dialogs, the clipboard and the background picker. Each leaves the cell pictures redrawn
// in their slots; the window shows them afterwards.
#pragma once

// [SECTION] Cell menu
void ImportCellImage(int cell);
void ImportCellFromClipboard(int cell);
void ExportCellImage(int cell);
void ExportCellToClipboard(int cell);

// [SECTION] Buttons
// Saves the rendered sheet, warning first when the background colour is used in a cell.
void SaveSheetPicture();
void ImportSheetImage();
// Asks for a background colour while the automatic background is on, else switches it on.
void ToggleSheetBackground();
