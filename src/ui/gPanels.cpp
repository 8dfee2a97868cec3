// The 15 panels: the interface files and the font, building every panel at
// start-up, drawing, hovering and release.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "blocks/gInits.h"
#include "items/gItems.h"
#include "shell/gGlobals.h"
#include "ui/gUILocal.h"

// Every panel lives in this one array, and the widgets sit inside it, so the pointers the add
// functions hand out stay valid while more widgets are added. In each panel only the first
// labelCount, buttonCount and slotCount entries are in use. Widget positions are relative to their
// panel, and a panel's position counts from the bottom-left of the screen, as GL does.
Panel panel[15];
UI ui;

namespace {

constexpr int kIconBytes = 48 * 48 * 3;
constexpr int kStatusW = 243, kStatusH = 27;

// Reads exactly `size` bytes from the start of a file; 0 when it is
// missing or shorter.
int readFilePrefix(const char* path, uint8_t* out, size_t size) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return 0;
    size_t got = std::fread(out, 1, size, f);
    std::fclose(f);
    return got == size ? 1 : 0;
}

}  // namespace

// A status image: RGB file to RGBA with the magenta key transparent.
int loadStatusImage(const char* path, Bitmap* bm) {
    // The file has no alpha, so it is read whole as three bytes a pixel, 243 * 27 * 3 = 19683
    // bytes, and widened to four below.
    std::vector<uint8_t> rgb(kStatusW * kStatusH * 3);
    if (!readFilePrefix(path, rgb.data(), rgb.size())) return 0;
    if (!remakeBitmap(bm, kStatusW, kStatusH, GL_RGBA)) return 0;
    for (int i = 0; i < kStatusW * kStatusH; i++) {
        const uint8_t* s = &rgb[i * 3];
        uint8_t* d = bm->pixels + i * 4;
        std::memcpy(d, s, 3);
        // Only the exact key 255, 0, 255 turns transparent; a magenta that is off by one stays
        // opaque.
        d[3] = s[0] == 255 && s[1] == 0 && s[2] == 255 ? 0 : 255;
    }
    return 1;
}

// Fills icons[first] up to icons[first + count - 1] from images stored one after another. Image i
// starts at byte i * 6912 (48 * 48 * 3). A file longer than count images is accepted and its tail
// ignored; a shorter one fails before any icon changes.
int loadIcons(const char* path, int first, int count) {
    std::vector<uint8_t> data(static_cast<size_t>(count) * kIconBytes);
    if (!readFilePrefix(path, data.data(), data.size())) return 0;
    for (int i = 0; i < count; i++) {
        if (!remakeBitmap(&icons[first + i], 48, 48, GL_RGB)) return 0;
        std::memcpy(icons[first + i].pixels, &data[static_cast<size_t>(i) * kIconBytes], kIconBytes);
    }
    return 1;
}

namespace {

// Glyph n of the font file stands for fontOrder[n].
const char kFontOrder[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz-0123456789./><";
// sizeof counts the closing zero byte, hence the - 1. loadFont takes 68 both as its loop bound and
// for the width of a row, so a change to the string must go with a matching font file.
static_assert(sizeof kFontOrder - 1 == 68, "the font file holds 68 glyphs");

// Frees all 128 cells. The table comes from calloc, so after a load that ran out of memory half
// way the unfilled cells are null and free ignores them.
void freeFont() {
    if (!font) return;
    for (int i = 0; i < 128; i++) std::free(font[i]);
    std::free(font);
    font = nullptr;
}

}  // namespace

// The file is one strip of 68 glyphs side by side, each fontsize square at one byte a pixel. It is
// read before the old font is freed, so a missing file leaves the font in use as it was.
int loadFont() {
    const int fs = fontsize, rowBytes = 68 * fs;
    std::vector<uint8_t> data(static_cast<size_t>(rowBytes) * fs);
    if (!readFilePrefix("Data/font1088x16.raw", data.data(), data.size())) return 0;
    freeFont();
    font = static_cast<uint8_t**>(std::calloc(128, sizeof(uint8_t*)));
    if (!font) return 0;
    // Characters the file does not hold get a blank cell, so stray text
    // prints as spaces rather than nothing at all.
    for (int i = 0; i < 128; i++) {
        font[i] = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(fs) * fs));
        if (!font[i]) return 0;
        std::memset(font[i], 255, static_cast<size_t>(fs) * fs);
    }
    for (int n = 0; n < 68; n++) {
        uint8_t* g = font[static_cast<unsigned char>(kFontOrder[n])];
        // A glyph's rows lie a whole strip width apart. With fontsize 16 a row is 1088 bytes, so
        // row 1 of "C" (n = 2) starts at 1088 + 32 = 1120.
        for (int r = 0; r < fs; r++) std::memcpy(g + r * fs, &data[static_cast<size_t>(r) * rowBytes + n * fs], fs);
    }
    return 1;
}

namespace {

// A cross two pixels thick through the middle of a 16 by 16 RGBA image: rows and columns 7 and 8
// are opaque, the rest has alpha 0.
void buildCrosshair() {
    for (int y = 0; y < 16; y++) {
        for (int x = 0; x < 16; x++) {
            uint8_t* p = crosshairbm + (y * 16 + x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = (y == 7 || y == 8 || x == 7 || x == 8) ? 255 : 0;
        }
    }
}

// Needs the panel's size, so placePanel must run first. The 16 extra pixels are 8 on each side and
// belong with ui.margin, by which drawPanels shifts the background left and down.
void makeBackground(int p) {
    Panel& pn = panel[p];
    pn.hasBackground = 1;
    if (remakeBitmap(&pn.background, pn.width + 16, pn.height + 16, GL_RGB)) {
        const uint8_t grey[3] = {160, 160, 160};
        drawBevel(&pn.background, grey);
    }
}

void placePanel(int p, int x, int y, int w, int h) {
    panel[p].x = x;
    panel[p].y = y;
    panel[p].width = w;
    panel[p].height = h;
}

void fullScreen(int p) { placePanel(p, 0, 0, var.screenWidth, var.screenHeight); }

void addTitle(int p, const char* text) {
    Label* l = addLabel(p, text, 0, var.screenHeight - 32);
    // The width is known only once the text has been rendered, so the label is made at x 0 and
    // then moved. centredX gives a screen position, which fits here because full-screen panels
    // start at x 0.
    if (l) l->x = centredX(l->bitmap.width);
}

void addCentredButton(int p, const char* text, int y, int message) {
    Button* b = addButton(p, text, 0, y, message);
    if (b) b->x = centredX(b->width);
}

// A row with a setting: its label ends at the screen centre, its button
// starts 50 to the right of it.
void addSettingRow(int p, const char* label, const char* value, int y, int message) {
    Label* l = addLabel(p, label, 0, y + 8);
    if (l) l->x = var.screenWidth / 2 - l->bitmap.width;
    addButton(p, value, var.screenWidth / 2 + 50, y, message);
}

// The last argument of each button is the message uiMenuAction switches on, and findButton looks
// buttons up by it, so the numbers must agree in all three places. Rows are 48 apart, counted down
// from the top of the screen. The positions come from the screen size at the time of building.
void buildMenus() {
    const int H = var.screenHeight;
    fullScreen(kMainMenu);
    addTitle(kMainMenu, "Quarrion beta3.1");
    addCentredButton(kMainMenu, "Back To Game", H - 196, 3);
    // uiLoadWorld shows this button again as buttons[0], so it must stay the first one added to
    // the main menu.
    panel[kMainMenu].buttons[0].visible = 0;  // until a game is loaded
    addCentredButton(kMainMenu, " Start Game ", H - 244, 1);
    addCentredButton(kMainMenu, "   Options  ", H - 292, 5);
    addCentredButton(kMainMenu, "    Exit    ", H - 340, 2);

    fullScreen(kOptions);
    addTitle(kOptions, "Options");
    addCentredButton(kOptions, "  Controls  ", H - 196, 21);
    addCentredButton(kOptions, "  Gameplay  ", H - 244, 22);
    addCentredButton(kOptions, "  Graphics  ", H - 292, 23);
    addCentredButton(kOptions, "    Back    ", H - 340, 20);

    fullScreen(kControls);
    addTitle(kControls, "Controls");
    addCentredButton(kControls, "Set Forward ", H - 196, 31);
    addCentredButton(kControls, "Set Backward", H - 244, 32);
    addCentredButton(kControls, "  Set Left  ", H - 292, 33);
    addCentredButton(kControls, "  Set Right ", H - 340, 34);
    addCentredButton(kControls, "  Set Throw ", H - 388, 36);
    Label* lx = addLabel(kControls, "Invert Mouse X", 0, H - 436 + 8);
    Label* ly = addLabel(kControls, "Invert Mouse Y", 0, H - 484 + 8);
    Label* ls = addLabel(kControls, "Mouse sensitivity", 0, H - 532 + 8);
    for (Label* l : {lx, ly, ls})
        if (l) l->x = var.screenWidth / 2 - l->bitmap.width;
    // The captions here are placeholders: updateGameControlsPanel, called at the end of
    // initUserInterface, finds the three buttons by message and writes the real settings.
    addButton(kControls, "5", var.screenWidth / 2 + 50, H - 532, 35);
    addButton(kControls, "Off", var.screenWidth / 2 + 50, H - 436, 38);
    addButton(kControls, "Off", var.screenWidth / 2 + 50, H - 484, 37);
    addCentredButton(kControls, "    Back    ", H - 580, 30);

    fullScreen(kStartGame);
    addTitle(kStartGame, "Start Game");
    for (int s = 0; s < 5; s++) addCentredButton(kStartGame, "New Game", H - 196 - 48 * s, 51 + s);
    addCentredButton(kStartGame, "    Back    ", H - 436, 50);

    fullScreen(kKeyCapture);
    addTitle(kKeyCapture, "Press a key");

    fullScreen(kGenerating);
    addTitle(kGenerating, "Generating");

    fullScreen(kDeath);
    addTitle(kDeath, "You are dead");
    Label* dc = addLabel(kDeath, "Death coords:", 0, H - H / 3);
    if (dc) dc->x = centredX(dc->bitmap.width);
    addCentredButton(kDeath, "Respawn", H - H / 2, 60);

    fullScreen(kGameplay);
    addTitle(kGameplay, "Gameplay");
    addSettingRow(kGameplay, "Gameplay mode", "Survival", H - 196, 81);
    addSettingRow(kGameplay, "Difficulty", "Normal", H - 244, 83);
    addSettingRow(kGameplay, "Random Block Ticks", "Low", H - 292, 82);
    addCentredButton(kGameplay, "    Back    ", H - 340, 80);

    fullScreen(kGraphics);
    addTitle(kGraphics, "Graphics");
    // This caption is not refreshed at start-up; uiMenuAction rewrites it each time the Graphics
    // panel is opened from Options.
    addSettingRow(kGraphics, "Mipmapping", "Off", H - 196, 101);
    addCentredButton(kGraphics, "    Back    ", H - 244, 100);
}

void buildItemPanels() {
    const int W = var.screenWidth;
    placePanel(kInventory, W / 2 - 240, 106, 480, 144);
    // Slots run up each column from the bottom, then on to the next: k = 7 is column 2, row 1, at
    // (96, 48) with message 1107. These 30 must come first, since updatePalette puts its own slots
    // from index 30 on. It also takes over button 0, button 1 and label 0 of this panel, so the
    // inventory cannot have buttons or labels of its own there.
    for (int k = 0; k < 30; k++) addSlot(kInventory, 48 * (k / 3), 48 * (k % 3), 1100 + k);

    placePanel(kQuickSlots, W / 2 - 240, 8, 480, 48);
    panel[kQuickSlots].active = 1;
    for (int k = 0; k < 10; k++) addSlot(kQuickSlots, 48 * k, 0, 1010 + k);

    placePanel(kChest, W / 2 - 240, 300, 480, 144);
    for (int k = 0; k < 30; k++) addSlot(kChest, 48 * (k / 3), 48 * (k % 3), 1200 + k);

    placePanel(kCharacter, W / 2 - 192, 320, 384, 192);
    makeBackground(kCharacter);
    addLabel(kCharacter, "Feet", 0, 16);
    addLabel(kCharacter, "Legs", 0, 64);
    addLabel(kCharacter, "Chest", 0, 112);
    addLabel(kCharacter, "Head", 0, 160);
    // Added from the feet up while the messages count from the head down, so slot index 0 carries
    // message 1503 and index 3 carries 1500.
    addSlot(kCharacter, 128, 0, 1503);
    addSlot(kCharacter, 128, 48, 1502);
    addSlot(kCharacter, 128, 96, 1501);
    addSlot(kCharacter, 128, 144, 1500);
    addButton(kCharacter, "Crafting", 205, 80, 1505);

    placePanel(kCrafting, W / 2 - 336, 300, 672, 336);
    makeBackground(kCrafting);
    // Seven columns of six recipe slots take indices 0 to 41, and the nine ingredient slots follow
    // at 42 to 50. Ingredient j = 5 is column 1, row 2, at (496, 240) with message 1515.
    for (int k = 0; k < 42; k++) addSlot(kCrafting, 48 * (k / 6), 48 * (k % 6), 1600 + k);
    for (int j = 0; j < 9; j++) addSlot(kCrafting, 400 + 96 * (j / 3), 128 + 56 * (j % 3), 1510 + j);
    addLabel(kCrafting, "Recipes", 0, 310);
    addLabel(kCrafting, "Ingredients", 400, 310);
    Label* needs = addLabel(kCrafting, "Needs Crafting Table", 350, 64);
    if (needs) needs->visible = 0;
    addLabel(kCrafting, "1/2", 245, 310);
    // One hidden number per ingredient slot, starting 20 pixels to the left of it. Four labels
    // come before these, so number j is label 4 + j.
    for (int j = 0; j < 9; j++) {
        Label* l = addLabel(kCrafting, "0", 380 + 96 * (j / 3), 128 + 56 * (j % 3));
        if (l) l->visible = 0;
    }
    addButton(kCrafting, "Craft", 400, 0, 1506);
    addButton(kCrafting, "<", 205, 304, 1508);
    addButton(kCrafting, ">", 300, 304, 1507);

    placePanel(kFurnace, W / 2 - 150, 300, 300, 200);
    makeBackground(kFurnace);
    addSlot(kFurnace, 80, 112, 2000);
    addSlot(kFurnace, 190, 112, 2001);
    addSlot(kFurnace, 80, 20, 2002);
    addLabel(kFurnace, "In", 37, 128);
    addLabel(kFurnace, "Out", 247, 128);
    addLabel(kFurnace, "Fuel", 5, 32);
    addLabel(kFurnace, "0", 80, 80);
    addLabel(kFurnace, "0", 143, 112);
}

// Walks the whole arrays, not just the counted part: when creative mode ends, updatePalette lowers
// slotCount to 30, but the slots beyond it still own their bitmaps.
void freePanelBitmaps() {
    for (Panel& p : panel) {
        for (Label& l : p.labels) freeBitmap(&l.bitmap);
        for (Button& b : p.buttons) freeBitmap(&b.bitmap);
        for (Slot& s : p.slots) freeBitmap(&s.bitmap);
        freeBitmap(&p.background);
    }
}

// The point given is the bitmap's lower left corner, and glDrawPixels builds the rows upwards from
// it. The format must match the one the bitmap was made with, as it decides how many bytes are
// read for each pixel.
void drawBitmapAt(const Bitmap& bm, int x, int y, GLenum format) {
    if (!bm.pixels) return;
    glRasterPos2f(static_cast<float>(x), static_cast<float>(y));
    glDrawPixels(bm.width, bm.height, format, GL_UNSIGNED_BYTE, bm.pixels);
}

// Strictly inside a widget at panel-relative (wx, wy) of the given size,
// for a pointer with its origin at the top-left.
bool pointerInside(const Panel& p, int wx, int wy, int w, int h, int mx, int my) {
    const int H = var.screenHeight;
    // The pointer counts down from the top while panels count up, so the widget's lower edge is
    // flipped into pointer terms. With H = 600, p.y = 8, wy = 0 and h = 48, that edge is 592 and
    // my must be 545 to 591. A pointer exactly on the border of two adjoining slots is in neither.
    const int left = p.x + wx, top = H - p.y - wy;
    return left < mx && mx < left + w && top - h < my && my < top;
}

}  // namespace

int centredX(int width) { return var.screenWidth / 2 - width / 2; }

Label* addLabel(int p, const char* text, int x, int y) {
    Panel& pn = panel[p];
    // A full panel gives null instead of a label, which is why callers test the result before
    // moving it.
    if (pn.labelCount >= 20) return nullptr;
    Label* l = &pn.labels[pn.labelCount++];
    l->x = x;
    l->y = y;
    l->visible = 1;
    makeLabelBitmap(l, text);
    return l;
}

Button* addButton(int p, const char* text, int x, int y, int message) {
    Panel& pn = panel[p];
    if (pn.buttonCount >= 20) return nullptr;
    Button* b = &pn.buttons[pn.buttonCount++];
    b->x = x;
    b->y = y;
    b->message = message;
    b->visible = 1;
    b->pressed = 0;
    makeButtonBitmap(b, text);
    return b;
}

Slot* addSlot(int p, int x, int y, int message) {
    Panel& pn = panel[p];
    if (pn.slotCount >= 100) return nullptr;
    Slot* s = &pn.slots[pn.slotCount++];
    s->x = x;
    s->y = y;
    s->message = message;
    s->visible = 1;
    s->item = 0;
    makeIconSlotBitmap(s, -1, 0, -1, -1);
    return s;
}

// Returns the first button with this message, or null. The two text setters below accept null, so
// callers can pass the result straight on.
Button* findButton(int p, int message) {
    for (int i = 0; i < panel[p].buttonCount; i++)
        if (panel[p].buttons[i].message == message) return &panel[p].buttons[i];
    return nullptr;
}

void setCentredButtonText(Button* b, const char* text) {
    if (!b) return;
    makeButtonBitmap(b, text);
    b->x = centredX(b->width);
}

void setSettingButtonText(Button* b, const char* text) {
    if (!b) return;
    makeButtonBitmap(b, text);
    // The left edge stays where addSettingRow put it, so a longer value grows to the right and the
    // column of buttons stays aligned.
    b->x = var.screenWidth / 2 + 50;
}

void showPanel(int p) {
    // Visible decides whether a panel is drawn; doUIHover also asks for active. The quick slots
    // use the difference: in play they stay visible with active 0, and opening the inventory sets
    // active to 1.
    panel[p].visible = 1;
    panel[p].active = 1;
    // The creative palette comes and goes with the game mode.
    if (p == kInventory) updatePalette();
}

void hidePanel(int p) {
    panel[p].visible = 0;
    panel[p].active = 0;
}

int initUserInterface() {
    // Each load runs only if the ones before it succeeded, and a failure returns before any panel
    // is built. The font has to be there before the first label or button is rendered.
    int ok = loadStatusImage("Data/ui_heartsfull.raw", &ui.heartsFull);
    ok = ok && loadStatusImage("Data/ui_heartsempty.raw", &ui.heartsEmpty);
    ok = ok && loadStatusImage("Data/ui_foodfull.raw", &ui.foodFull);
    ok = ok && loadStatusImage("Data/ui_foodempty.raw", &ui.foodEmpty);
    ok = ok && loadIcons("Data/icons1_48x4000.raw", 0, 80);
    // The second file continues where the first stops, giving icons 0 to 104, the same range the
    // creative palette accepts.
    ok = ok && loadIcons("Data/icons2_48x2000.raw", 80, 25);
    ok = ok && loadFont();
    if (!ok) return 0;
    buildCrosshair();
    if (!remakeBitmap(&ui.dragIcon, 48, 48, GL_RGBA)) return 0;
    ui.margin = 8;
    ui.tooltipVisible = 0;
    // doUIHover redraws the tooltip only when the name differs from this text, so clearing it
    // makes the first named item build the bitmap.
    ui.tooltipText[0] = 0;
    ui.keyCapture = 0;

    if (!remakeBitmap(&ui.statusBar, 526, 32, GL_RGBA)) return 0;
    updateStatusPanel();

    // The add functions append at the counts, so these go back to 0 before building; otherwise a
    // second start-up would add every widget again behind the old ones.
    freePanelBitmaps();
    for (int p = 0; p < 15; p++) {
        Panel& pn = panel[p];
        pn.labelCount = pn.buttonCount = pn.slotCount = 0;
        pn.visible = pn.active = 0;
        pn.enabled = 1;
        pn.hasBackground = 0;
    }
    showPanel(kMainMenu);
    buildMenus();
    buildItemPanels();

    // These fill in widgets that already exist, so they come after both build functions.
    updateInventoryPanel();
    updateQuickSlotPanel();
    updateCharacterPanel();
    updateCraftingPanel();
    updateGameControlsPanel();
    updateGameplayPanel();
    updatePlayerHolding();
    return 1;
}

// Also frees the tooltip, which doUIHover makes rather than initUserInterface.
void freeUserInterface() {
    freeFont();
    freeBitmap(&ui.heartsFull);
    freeBitmap(&ui.heartsEmpty);
    freeBitmap(&ui.foodFull);
    freeBitmap(&ui.foodEmpty);
    freeBitmap(&ui.statusBar);
    freeBitmap(&ui.dragIcon);
    freeBitmap(&ui.tooltip);
    for (Bitmap& b : icons) freeBitmap(&b);
    freePanelBitmaps();
}

void drawPanels() {
    const int W = var.screenWidth, H = var.screenHeight;
    // Without the depth test, what is drawn later covers what came before. Panels therefore stack
    // in array order, and inside a panel the order is background, buttons, slots, labels.
    glDisable(GL_DEPTH_TEST);
    glAlphaFunc(GL_GREATER, 0);
    for (const Panel& p : panel) {
        if (!p.visible || !p.enabled) continue;
        if (p.hasBackground) drawBitmapAt(p.background, p.x - ui.margin, p.y - ui.margin, GL_RGB);
        for (int i = 0; i < p.buttonCount; i++) {
            const Button& b = p.buttons[i];
            if (b.visible) drawBitmapAt(b.bitmap, p.x + b.x, p.y + b.y, GL_RGB);
        }
        for (int i = 0; i < p.slotCount; i++) {
            const Slot& s = p.slots[i];
            if (s.visible) drawBitmapAt(s.bitmap, p.x + s.x, p.y + s.y, GL_RGB);
        }
        // Labels have transparent pixels, and with the alpha function set above any pixel of alpha
        // 0 is dropped, so the slot or background beneath shows through.
        glEnable(GL_ALPHA_TEST);
        for (int i = 0; i < p.labelCount; i++) {
            const Label& l = p.labels[i];
            if (l.visible) drawBitmapAt(l.bitmap, p.x + l.x, p.y + l.y, GL_RGBA);
        }
        glDisable(GL_ALPHA_TEST);
    }
    // State 6 is the one uiToggleInventory sets while the item panels are open. A dragged stack
    // takes the place of the tooltip, so the two are never drawn together.
    if (var.gameState == 6) {
        if (ui.draggedItem != 0) {
            glEnable(GL_ALPHA_TEST);
            drawBitmapAt(ui.dragIcon, ui.mouseX, H - ui.mouseY, GL_RGBA);
            glDisable(GL_ALPHA_TEST);
        } else if (ui.tooltipVisible) {
            drawBitmapAt(ui.tooltip, ui.mouseX, H - ui.mouseY, GL_RGB);
        }
    }
    if (panel[kQuickSlots].visible) {
        glEnable(GL_ALPHA_TEST);
        // Half of the bar's 526 pixels is 263, which centres it on the screen. It has no panel of
        // its own and is shown whenever the quick slots are.
        drawBitmapAt(ui.statusBar, W / 2 - 263, 64, GL_RGBA);
        glDisable(GL_ALPHA_TEST);
    }
    glEnable(GL_DEPTH_TEST);
}

// Starts from no tooltip on each call, so moving off a slot hides it. The search does not stop at
// a hit: if slots of two active panels overlap, the later panel's item names the tooltip.
void doUIHover() {
    ui.tooltipVisible = 0;
    for (const Panel& p : panel) {
        if (!p.visible || !p.enabled || !p.active) continue;
        for (int i = 0; i < p.slotCount; i++) {
            const Slot& s = p.slots[i];
            if (s.item == 0) continue;
            if (!pointerInside(p, s.x, s.y, s.width, s.height, ui.mouseX, ui.mouseY)) continue;
            ui.tooltipVisible = 1;
            // The remainder keeps the index within the 2048 entries that paletteItems also treats
            // as the table's range.
            const char* name = itemProp ? itemProp[getItemID(s.item) % 2048].name : "";
            if (std::strncmp(name, ui.tooltipText, sizeof ui.tooltipText) == 0) continue;
            std::snprintf(ui.tooltipText, sizeof ui.tooltipText, "%s", name);
            int len = static_cast<int>(std::strlen(ui.tooltipText));
            // Rendered only when the name has changed, at 16 pixels a character: a five-letter
            // name gives a bitmap of 80 by 16.
            if (remakeBitmap(&ui.tooltip, 16 * len, 16, GL_RGB)) printString(&ui.tooltip, ui.tooltipText, 0, 0, 2);
        }
    }
}

// Shared with the click routing, which uses the same strict test.
bool uiPointerInside(const Panel& p, int wx, int wy, int w, int h, int mx, int my) {
    return pointerInside(p, wx, wy, w, h, mx, my);
}
