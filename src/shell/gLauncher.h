// The launcher window shown before the game window opens: screen mode and
// view distance, then "Launch Game" or "Exit".
#pragma once

// Chooser labels, each list ended by a null entry; index i of a list is
// the launcher choice i stored in var.
extern const char* const resolutionLabels[6];
extern const char* const depthLabels[4];
extern const char* const chunkviewLabels[6];

// Shows the launcher and waits for the user. 0 when no window toolkit is
// available (nothing shown, nothing applied), else 1 with the choices in
// var; Exit ends the program with status 0 and does not return.
int doLauncher();

// --- What the window's gadgets do (no window needed) ---

// Applies the stored launcher choices to the screen fields, fullscreen and
// viewDistance; an index outside its table leaves its field as it was.
void applyLauncherChoices();
// A pick in a chooser: stores the index and applies it through the table
// (an index outside the table is stored but changes nothing).
void chooseResolution(int index);
void chooseDepth(int index);
void chooseViewDistance(int index);
// The "Fullscreen" check box: ticked (1) or cleared (0).
void chooseFullscreen(int ticked);
// The item a chooser shows for a stored index: the index itself when it
// lies in the table, else the first item (the one whose effect is in force).
int launcherShownItem(int storedIndex, const char* const* labels);
