// Helpers shared by the interface's files.
#pragma once

#include <cstdint>

#include "ui/gUI.h"

// Panel indices.
enum PanelIndex {
    kMainMenu = 0,
    kInventory = 1,
    kQuickSlots = 2,
    kChest = 3,
    kCharacter = 4,
    kOptions = 5,
    kControls = 6,
    kStartGame = 7,
    kKeyCapture = 8,
    kCrafting = 9,
    kGenerating = 10,
    kDeath = 11,
    kGameplay = 12,
    kGraphics = 13,
    kFurnace = 14,
};

// The interface files, each read whole or not at all (0: a missing or short
// file changes nothing). A status image (243 x 27 RGB) becomes RGBA with
// the key colour (255, 0, 255) clear; `count` 48 x 48 RGB icons fill icons
// from `first`; the font file's 68 glyphs fill `font`.
int loadStatusImage(const char* path, Bitmap* bm);
int loadIcons(const char* path, int first, int count);
int loadFont();

void freeBitmap(Bitmap* bm);
// Frees the old pixels and creates the bitmap anew; 0 on allocation failure.
int remakeBitmap(Bitmap* bm, int width, int height, int format);
// Fills an RGB bitmap with the button bevel around the given inside colour.
void drawBevel(Bitmap* bm, const uint8_t inside[3]);
// Items in a stack word: 0 for an empty word, 1 for a tool.
int stackCount(uint32_t word);
// The icon of a stack word's item (-1 for none, as for the empty word).
int iconOfItem(uint32_t word);
// Percent of durability left of a word's item, -1 when it does not wear.
int durabilityPercent(uint32_t word);
// Count to print on a slot: the count of a stack of more than one, else -1.
int shownCount(uint32_t word);

// Appends a label / button / slot to a panel; null when its list is full.
Label* addLabel(int p, const char* text, int x, int y);
Button* addButton(int p, const char* text, int x, int y, int message);
Slot* addSlot(int p, int x, int y, int message);
// Centres a button or label horizontally on the screen.
int centredX(int width);
// Rebuilds a button's bitmap and centres it.
void setCentredButtonText(Button* b, const char* text);
// Rebuilds a button's bitmap; it starts at the screen centre + 50.
void setSettingButtonText(Button* b, const char* text);
// The first button of panel p with this message, or null.
Button* findButton(int p, int message);
// The strict hit test: pointer (mx, my), top-left origin, inside the
// widget at panel-relative (wx, wy) of size w x h, edges excluded.
bool uiPointerInside(const Panel& p, int wx, int wy, int w, int h, int mx, int my);

// The full-screen menu panels are exclusive: showMenuPanel hides every other
// one; hideMenuPanels hides them all (play begins or resumes).
void showMenuPanel(int p);
void hideMenuPanels();
