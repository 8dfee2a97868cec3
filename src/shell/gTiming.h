// Timing lines for the performance report, behind a switch: with the
// environment variable QUARRION_TIMING set (to anything but "0") the game
// writes to standard error when the main menu is first drawn, when play
// first shows after a slot button, and every 3 s of play its frame rate.
// Without it nothing is measured or printed. The readings come from a
// clock of their own and never reach game state, the game clock or a
// replay.
#pragma once

// At the program's start (before the launcher).
void timingProgramStarted();
// When the launcher has been passed.
void timingLauncherClosed();
// When a slot button asks for a game (new = 1: a world to be made).
void timingPlayAsked(int newWorld);
// After each frame has been drawn and shown.
void timingFrameShown();
