// In-game input: held keys and buttons, and the window's close request.
#include <SDL.h>

#include "shell/gMain.h"

void handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // Closing the window in play first saves what Escape saves
            // beyond the chunks (the player data and the chest and furnace
            // lists), so that mined blocks never outlive the items they
            // gave; shut-down then writes the settings and modified chunks.
            if (var.gameActive) saveGame();
            var.quit = 1;
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym < 512) var.keyDown[e.key.keysym.sym] = 1;
            if (var.gameState == 1 && e.key.keysym.sym == SDLK_F3) var.showInfo = !var.showInfo;
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym < 512) var.keyDown[e.key.keysym.sym] = 0;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int32_t down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) var.mouseLeft = down;
            if (e.button.button == SDL_BUTTON_MIDDLE) var.mouseMiddle = down;
            if (e.button.button == SDL_BUTTON_RIGHT) var.mouseRight = down;
            break;
        }
        default:
            break;
    }
}
