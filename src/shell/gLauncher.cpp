#include "shell/gLauncher.h"

// Filled by the launcher work; until then the game starts with its settings.
int doLauncher() { return 0; }
