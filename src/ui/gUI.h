// Panels, HUD, menus and UI input.
#pragma once

int initUserInterface();
void freeUserInterface();
