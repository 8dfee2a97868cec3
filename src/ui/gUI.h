// Panels, HUD, menus and UI input.
#pragma once

int initUserInterface();
void freeUserInterface();

#include <cstdint>

// The interface state; the fields past the selected quick slot come with the
// interface work.
struct UI {
    int32_t selectedQuickSlot;  // 0 to 9
};
extern UI ui;

// Draws the visible panels, the drag icon or tooltip, and the status bar.
void drawPanels();
