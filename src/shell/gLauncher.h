// The launcher window shown before the game window opens.
#pragma once

// 0 when no window toolkit is available (nothing shown), else 1.
int doLauncher();
