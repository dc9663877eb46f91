// What the composer puts on screen from the model: the colour controls as the colour-scheme
// model has them, the direction pictures of the current frame column, and the preview.
#pragma once

// Sets the group radios, scheme lists, swatches, spins, trackbars, link box and method list to
// the model; controls whose value did not change are left alone.
void ShowColorControls();
// Forgets what the colour controls show, so that the next ShowColorControls sets every one.
void ForgetShownColorControls();
// The four direction pictures get the frames of the column the animation mode and phase select.
void RedrawDirectionPictures();
// The preview window's picture gets the character picture when a compose came since it last got
// it. The follow-up step runs it after every event; an event that composes and then waits for the
// user (a message box) runs it first, so the preview shows the new character meanwhile.
// Without a preview window (it is made when first shown) it does nothing.
void ShowCharacterInPreview();
