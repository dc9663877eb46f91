// The preview window: the character at its own size, with a "Close" button.
#pragma once

// Creates the window hidden, at the stored position (centred when "Preview-X" is -1).
int CreatePreviewWindow(int x, int y);
