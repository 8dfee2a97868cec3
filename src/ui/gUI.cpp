/*
 * Defines the panel array and the interface state. Start-up reports success at once and every
 * other function has an empty body, so calling them changes nothing.
 */
#include "ui/gUI.h"

// Filled by the interface work; empty until then.
Panel panel[15];
UI ui;
int initUserInterface() { return 1; }
void freeUserInterface() {}
void drawPanels() {}
void doUIHover() {}
void uiProcessInput(int, int, int) {}
void uiMouseWheel(int) {}
void updateQuickSlotPanel() {}
void updateStatusPanel() {}
void updateInventoryPanel() {}
void updateCharacterPanel() {}
void updateCraftingPanel() {}
void updateFurnacePanel(int, int, int) {}
void updateChestPanel(int, int, int) {}
