// Panels, widgets, the HUD, the menus and the routing of clicks.
#pragma once

#include <cstdint>

#include "render/gRender.h"

struct Label {
    int32_t x, y;  // relative to the panel
    int32_t visible;
    char text[64];
    Bitmap bitmap;
};

struct Button {
    int32_t x, y, width, height;  // x, y relative to the panel
    int32_t message;              // sent when clicked
    int32_t visible;
    int32_t pressed;              // cleared on every mouse-button release
    char text[64];
    Bitmap bitmap;
};

struct Slot {
    int32_t x, y, width, height;
    int32_t message;
    int32_t visible;
    uint32_t item;  // item stack word shown
    Bitmap bitmap;  // 48 x 48 GL_RGB
};

struct Panel {
    int32_t x, y, width, height;
    int32_t visible;  // drawn
    int32_t enabled;  // 1 for every panel
    int32_t active;   // takes mouse input and hover
    Label labels[20];
    int32_t labelCount;
    Button buttons[20];
    int32_t buttonCount;
    Slot slots[100];
    int32_t slotCount;
    Bitmap background;
    int32_t hasBackground;
};

// The 15 panels; built once at start-up, kept for the whole program.
extern Panel panel[15];

// Interface state; lives for the whole program.
struct UI {
    int32_t selectedQuickSlot;  // 0 to 9
    uint32_t draggedItem;       // stack word; 0 when nothing is dragged
    int32_t mouseX, mouseY;     // top-left origin
    Bitmap dragIcon;            // 48 x 48 GL_RGBA
    Bitmap tooltip;             // GL_RGB, 16 high
    Bitmap heartsFull, heartsEmpty, foodFull, foodEmpty;  // 243 x 27 GL_RGBA
    Bitmap statusBar;           // 526 x 32 GL_RGBA
    char tooltipText[32];       // the item name last shown
    int32_t tooltipVisible;
    int32_t margin;             // 8
    int32_t keyCapture;
    int32_t keyCapturePanel;
    int32_t keyCaptureMessage;
};
extern UI ui;

// Loads the interface files and the font, builds every panel; 0 on failure.
int initUserInterface();
void freeUserInterface();
// Draws the visible panels, the drag icon or tooltip, and the status bar.
void drawPanels();
// Updates the tooltip from the mouse position (mouse motion outside play).
void doUIHover();
// Hit-tests a click (type 1 press, 2 release) at mouse position (x, y).
void uiProcessInput(int type, int x, int y);
// Mouse wheel in play: button 4 up, 5 down.
void uiMouseWheel(int button);

// Panel refreshers: rebuild the bitmaps of a panel from the game state.
void updateQuickSlotPanel();
void updateStatusPanel();
void updateInventoryPanel();
void updateCharacterPanel();
void updateCraftingPanel();
void updateFurnacePanel(int x, int y, int z);
void updateChestPanel(int x, int y, int z);
