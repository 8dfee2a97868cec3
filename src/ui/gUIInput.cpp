// Clicks to widgets: the strict hit test and the message dispatch.
#include <cmath>

#include "items/gItems.h"
#include "shell/gGlobals.h"
#include "sound/gSound.h"
#include "ui/gUILocal.h"

void uiMenuAction(int message);

// Messages are sent while the loop runs, buttons before slots within a panel. The search does not
// stop at the first hit, so overlapping widgets each get the click.
void uiProcessInput(int type, int x, int y) {
    int hits = 0;
    for (int p = 0; p < 15; p++) {
        Panel& pn = panel[p];
        if (!pn.enabled || !pn.visible || !pn.active) continue;
        for (int i = 0; i < pn.buttonCount; i++) {
            const Button& b = pn.buttons[i];
            if (!uiPointerInside(pn, b.x, b.y, b.width, b.height, x, y)) continue;
            // A hidden button still covers its place: a click there is lost.
            if (!b.visible) return;
            hits++;
            uiReceiveMessage({b.message, type, i});
        }
        // Cleared only after the hits were sent, because uiReceiveMessage acts on a release only
        // while pressed is still set. A button pressed and then released elsewhere is thus
        // disarmed here.
        if (type == 2)
            for (int i = 0; i < pn.buttonCount; i++) pn.buttons[i].pressed = 0;
        for (int i = 0; i < pn.slotCount; i++) {
            const Slot& s = pn.slots[i];
            if (!uiPointerInside(pn, s.x, s.y, s.width, s.height, x, y)) continue;
            hits++;
            uiReceiveMessage({s.message, type, i});
        }
    }
    // Message 0 is in no button or slot range, so the only effect left is dropping the dragged
    // stack.
    if (type == 1 && hits == 0) uiReceiveMessage({0, 3, 0});
}

namespace {

// The button a message came from: the one at its index in the panel whose
// button there sends this message.
Button* buttonOf(const UIMessage& m) {
    // The index alone is ambiguous, since each panel counts its buttons from 0; index and message
    // must both match, and the first such panel wins.
    for (Panel& pn : panel) {
        if (m.index < 0 || m.index >= pn.buttonCount) continue;
        if (pn.buttons[m.index].message == m.message) return &pn.buttons[m.index];
    }
    return nullptr;
}

bool isButtonMessage(int n) {
    return (n >= 1 && n <= 5) || (n >= 20 && n <= 23) || (n >= 30 && n <= 38) || (n >= 50 && n <= 55) ||
           n == 60 || (n >= 80 && n <= 83) || n == 100 || n == 101 || (n >= 1505 && n <= 1508) ||
           n == kPalettePrevMessage || n == kPaletteNextMessage;
}

bool isSlotMessage(int n) {
    return (n >= 1500 && n <= 1503) || (n >= 1600 && n <= 1642) || (n >= 2000 && n <= 2002) ||
           (n >= 1010 && n <= 1019) || (n >= 1100 && n <= 1129) || (n >= 1200 && n <= 1229);
}

void throwDragged() {
    // The direction is level: yrot 0 gives (0, 0, -1) and a quarter turn of 90 degrees gives (1,
    // 0, 0).
    const float r = yrot * piover180;
    float dir[3] = {std::sin(r), 0.0f, -std::cos(r)};
    // Refused (above the world's top): the stack stays on the pointer.
    if (throwItemToGroundW(xpos, ypos - 0.2f, zpos, dir, ui.draggedItem)) ui.draggedItem = 0;
}

}  // namespace

void uiReceiveMessage(UIMessage m) {
    if (m.type == 3 && ui.draggedItem != 0) throwDragged();
    if (m.type == 1 && var.gameState == 2) playSound(20, xpos, ypos, zpos);
    if (isButtonMessage(m.message)) {
        Button* b = buttonOf(m);
        if (!b) return;
        // A button acts on release, and only if the press reached it first; a right press (type 4)
        // does nothing here.
        if (m.type == 1) {
            b->pressed = 1;
        } else if (m.type == 2 && b->pressed) {
            b->pressed = 0;
            // The thresholds must be tested from the highest down: 1506 stops here, 1381 at the
            // next test, and menu numbers up to 101 fall through to the last branch.
            if (m.message >= 1505)
                uiItemPanelButton(m.message);
            else if (m.message >= kPalettePrevMessage)
                uiPaletteButton(m.message);
            else
                uiMenuAction(m.message);
        }
    } else if (m.message >= kPaletteFirstMessage && m.message < kPaletteFirstMessage + kPaletteSlots) {
        uiPaletteSlot(m);
    } else if (isSlotMessage(m.message)) {
        uiSlotMessage(m);
    }
}
