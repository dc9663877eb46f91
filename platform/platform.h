// Windows, controls, menus, timers and dialogs addressed by small integer identifiers; the one
// event queue that every window feeds. The only header the programs include for their windows;
// no Qt type appears here.
#pragma once
