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
// Hit-tests a click (type 1 left press, 2 left release, 4 right press) at
// mouse position (x, y), top-left origin, and sends the hits as messages.
void uiProcessInput(int type, int x, int y);
// Mouse wheel in every state: button 5 selects the next quick slot, 4 the
// previous one.
void uiMouseWheel(int button);

// Panel refreshers: rebuild the bitmaps of a panel from the game state.
void updateQuickSlotPanel();
void updateStatusPanel();
void updateInventoryPanel();
void updateCharacterPanel();
void updateCraftingPanel();
void updateFurnacePanel(int x, int y, int z);
void updateChestPanel(int x, int y, int z);

// --- Widgets ---

// The 105 item icons, 48 x 48 GL_RGB, (255, 0, 255) marking transparency.
extern Bitmap icons[105];

// Copies text into the button, builds its bevelled bitmap and sets its size.
void makeButtonBitmap(Button* button, const char* text);
// Rebuilds a slot's bitmap: icon -1 draws an empty frame, durability -1 and
// count -1 draw no bar and no number.
void makeIconSlotBitmap(Slot* slot, int icon, int highlighted, int durabilityPercent, int count);
// Builds the drag icon from an icon and the count of the dragged stack; an
// icon outside 0..104 is logged and ignored.
void setDragIcon(int icon);
// Copies text into the label and prints it into a fresh transparent bitmap.
void makeLabelBitmap(Label* label, const char* text);

// Panel visibility: shown means visible and active, hidden neither.
void showPanel(int index);
void hidePanel(int index);

// --- Messages ---

// Message types: 1 left press, 2 left release, 4 right press, 3 a left
// press outside every widget.
struct UIMessage {
    int32_t message;  // the widget's message number
    int32_t type;
    int32_t index;    // the widget's position in its panel's list
};
// Carries out one message: menu actions, slot rules, panel buttons.
void uiReceiveMessage(UIMessage message);
// The slot rules of the item panels for one slot message (types 1 and 4).
void uiSlotMessage(UIMessage message);
// The character and crafting panel buttons (1505 to 1508).
void uiItemPanelButton(int message);

// --- The creative palette (inventory panel, creative mode only) ---

// Palette slots are messages 1300 + k (k below kPaletteSlots), its page
// buttons "<" 1380 and ">" 1381.
constexpr int kPaletteSlots = 70;
constexpr int kPaletteFirstMessage = 1300;
constexpr int kPalettePrevMessage = 1380;
constexpr int kPaletteNextMessage = 1381;
// The page shown, from 0; kept while the program runs.
extern int32_t palettePage;
// The IDs the palette offers, in catalogue order: every carried block, then
// every other item. Writes at most `capacity` into out (may be null) and
// returns how many there are.
int paletteItems(uint16_t* out, int capacity);
// Pages the palette needs at the current window size (0: no room).
int palettePageCount();
// Lays the palette into the inventory panel in creative mode, removes it
// in survival. Runs whenever the inventory panel is shown.
void updatePalette();
// A press on palette slot: a full stack (left) or one item (right) onto
// the pointer; with a stack on the pointer, the stack is removed.
void uiPaletteSlot(UIMessage message);
// The palette's page buttons (on release).
void uiPaletteButton(int message);

// --- Menus and world creation ---

void updateStartGamePanel();
void updateGameControlsPanel();
void updateGameplayPanel();
// Loads the game of a slot or creates a new one, then enters play; 0 when
// loading failed (quit is then set).
int uiLoadWorld(int slot);
// Creates a new world in the current slot.
void uiGenerateWorld();
// Seed of the world being played (written at creation, read at load).
extern int32_t worldSeed;

// --- Input handed over by the event loop ---

// Grabs the mouse and hides the cursor for play (on 1), or frees it.
void setPlayInput(int on);
// Escape in play: saves a loaded game and shows the main menu.
void uiLeavePlay();
// The inventory key: opens the item panels in play, closes every panel
// again while a game is loaded.
void uiToggleInventory();
// While a Controls button waits for a key, stores its low byte into the
// binding asked for; 1 when the key was taken.
int uiCaptureKey(int sym);
// Closes the item panels. The dragged stack goes back into the player's
// slots; what does not fit falls at the player's cell.
void closeItemPanels();
