#include "shell/gMain.h"
#include "shell/gReplay.h"

int main(int argc, char** argv) {
    // No options: the game as ever; --replay plays a recorded stretch back.
    const int status = replayCommandLine(argc, argv);
    if (status >= 0) return status;
    runGame();
    return replayExitStatus();
}
