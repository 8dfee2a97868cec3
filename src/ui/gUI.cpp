#include "ui/gUI.h"

// Filled by the interface work; empty until then.
int initUserInterface() { return 1; }
void freeUserInterface() {}
UI ui;
void drawPanels() {}
