// The composer's "Install pack..." and "Remove pack..." commands on the current set: the file
// dialog, the questions and the report through the message hook, and the library panels built
// anew after a change.
#pragma once

// Asks for a pack file and installs it into the current set. Resources whose names the set holds
// already are named in a question: Yes installs them under new names, No installs nothing. The
// message then lists what was installed, or says why nothing was.
void InstallPackCommand();
// Offers each installed pack of the current set in turn (Yes removes it, No offers the next,
// Cancel stops); the message lists what was removed. A set without packs says so.
void RemovePackCommand();
