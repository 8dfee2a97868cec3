// The look of the widgets: bevelled buttons and slots, labels, the drag
// icon. Every widget owns its bitmap; a rebuild frees the old pixels first.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "items/gItems.h"
#include "shell/gGlobals.h"
#include "ui/gUILocal.h"

Bitmap icons[105];

// The null pointer makes a repeated call harmless and tells the drawing code that there are no
// pixels; width, height and format keep their old values.
void freeBitmap(Bitmap* bm) {
    std::free(bm->pixels);
    bm->pixels = nullptr;
}

int remakeBitmap(Bitmap* bm, int width, int height, int format) {
    freeBitmap(bm);
    return createBitmap(bm, width, height, format);
}

void drawBevel(Bitmap* bm, const uint8_t inside[3]) {
    // put writes three bytes per pixel, so any other format would be filled wrongly.
    if (!bm->pixels || bm->format != GL_RGB) return;
    const int w = bm->width, h = bm->height;
    auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        // Rows are packed without padding: in a bitmap 48 wide, pixel (2, 1) starts at byte (48 +
        // 2) * 3 = 150.
        uint8_t* p = bm->pixels + (static_cast<size_t>(y) * w + x) * 3;
        p[0] = r;
        p[1] = g;
        p[2] = b;
    };
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) put(x, y, inside[0], inside[1], inside[2]);
    // Painted in this order, so the left column wins both left corners and
    // the right column both right ones.
    for (int x = 0; x < w; x++) put(x, 0, 96, 96, 96);
    for (int x = 0; x < w; x++) put(x, h - 1, 224, 224, 224);
    for (int y = 0; y < h; y++) put(0, y, 224, 224, 224);
    for (int y = 0; y < h; y++) put(w - 1, y, 96, 96, 96);
}

static const uint8_t kFaceGrey[3] = {160, 160, 160};
static const uint8_t kHighlight[3] = {224, 144, 144};

static void copyText(char* out, size_t size, const char* text) {
    // Null counts as empty text, and longer text is cut to fit: a 64-byte field keeps 63
    // characters and the terminator.
    std::snprintf(out, size, "%s", text ? text : "");
}

void makeButtonBitmap(Button* button, const char* text) {
    // Callers may pass the widget's own text to rebuild it; the copy is then skipped, because
    // snprintf must not read and write the same buffer.
    if (text != button->text) copyText(button->text, sizeof button->text, text);
    int len = static_cast<int>(std::strlen(button->text));
    // Each character takes 16 pixels, with 8 spare at either side: four characters give a width of
    // 80. The size is set before the allocation, so the hit test has it even if that fails.
    button->width = 16 * len + 16;
    button->height = 32;
    if (!remakeBitmap(&button->bitmap, button->width, button->height, GL_RGB)) return;
    drawBevel(&button->bitmap, kFaceGrey);
    printString(&button->bitmap, button->text, 8, 8, 1);
}

void makeLabelBitmap(Label* label, const char* text) {
    if (text != label->text) copyText(label->text, sizeof label->text, text);
    int len = static_cast<int>(std::strlen(label->text));
    if (!remakeBitmap(&label->bitmap, 16 * len, 16, GL_RGBA)) return;
    printString(&label->bitmap, label->text, 0, 0, 1);
}

static bool isKey(const uint8_t* p) { return p[0] == 255 && p[1] == 0 && p[2] == 255; }

// Layers are painted from back to front: bevel, icon, durability bar, count. Each covers what lies
// below it, so the order matters.
void makeIconSlotBitmap(Slot* slot, int icon, int highlighted, int durabilityPercent, int count) {
    slot->width = 48;
    slot->height = 48;
    Bitmap* bm = &slot->bitmap;
    if (!remakeBitmap(bm, 48, 48, GL_RGB)) return;
    drawBevel(bm, highlighted ? kHighlight : kFaceGrey);
    // An icon that is out of range or has no pixels leaves the bare frame, while the bar and count
    // may still be drawn.
    if (icon >= 0 && icon < 105 && icons[icon].pixels) {
        for (int i = 0; i < 48 * 48; i++) {
            const uint8_t* src = icons[icon].pixels + i * 3;
            if (!isKey(src)) std::memcpy(bm->pixels + i * 3, src, 3);
        }
    }
    if (durabilityPercent >= 0) {
        // Scales percent to the 44-pixel bar, counted from column 2. At 50, n is about 22.03, so k
        // from 0 to 20 is green and the other 23 columns are red.
        const double n = durabilityPercent / 2.27;
        for (int row = 2; row <= 3; row++) {
            for (int k = 0; k < 44; k++) {
                uint8_t* p = bm->pixels + (static_cast<size_t>(row) * 48 + 2 + k) * 3;
                bool green = k + 2 <= n;
                p[0] = green ? 0 : 255;
                p[1] = green ? 255 : 0;
                p[2] = 0;
            }
        }
    }
    // Icon 0 never gets a number, whatever the count.
    if (count > 1 && icon != 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%i", count);
        printString(bm, digits, 16, 0, 0);
    }
}

// Count of a stack word as the panels show it: 1 for a tool or one item.
int stackCount(uint32_t word) {
    // The word stores one less than the count, so a stored 63 means 64 items; the empty word has
    // to be caught first or it would count as one.
    if (word == 0) return 0;
    return static_cast<int>(getItemStackAmount(word)) + 1;
}

void setDragIcon(int icon) {
    if (icon < 0 || icon > 104) {
        logString("Error in setDragIcon()\n");
        char line[64];
        std::snprintf(line, sizeof line, "iconid = %i, item = %u\n", icon, ui.draggedItem);
        logString(line);
        return;
    }
    Bitmap* bm = &ui.dragIcon;
    // The bitmap is allocated once and reused. The loop below writes every pixel, which also wipes
    // the digits of the previous stack.
    if (!bm->pixels && !createBitmap(bm, 48, 48, GL_RGBA)) return;
    for (int i = 0; i < 48 * 48; i++) {
        uint8_t* dst = bm->pixels + i * 4;
        const uint8_t* src = icons[icon].pixels ? icons[icon].pixels + i * 3 : nullptr;
        // An icon without pixels becomes fully transparent instead of leaving the previous icon in
        // place.
        if (!src) {
            std::memset(dst, 0, 4);
            continue;
        }
        std::memcpy(dst, src, 3);
        dst[3] = isKey(src) ? 0 : 255;
    }
    // The count comes from ui.draggedItem, not from the argument, so the dragged word must be set
    // before this call.
    int count = stackCount(ui.draggedItem);
    if (count >= 2 && count <= 255 && icon > 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%i", count);
        printString(bm, digits, 16, 0, 1);
    }
}
