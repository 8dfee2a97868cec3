// In-game input: held keys and buttons, and the window's close request.
#include <SDL.h>

#include "shell/gMain.h"
#include "ui/gUI.h"

void handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // Closing the window ends the game like the main menu's Exit: the
            // normal shut-down writes the settings and modified chunks.
            var.quit = 1;
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym < 512) var.keyDown[e.key.keysym.sym] = 1;
            if (var.gameState == 1 && e.key.keysym.sym == SDLK_F3) var.showInfo = !var.showInfo;
            // Menus and panels: a key asked for by the Controls panel is
            // taken and does nothing else; Escape leaves play, 'e' opens and
            // closes the item panels.
            if (uiCaptureKey(e.key.keysym.sym)) break;
            if (e.key.keysym.sym == SDLK_ESCAPE) uiLeavePlay();
            if (e.key.keysym.sym == SDLK_e) uiToggleInventory();
            break;
        case SDL_MOUSEMOTION:
            ui.mouseX = e.motion.x;
            ui.mouseY = e.motion.y;
            if (var.gameState != 1) doUIHover();
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym < 512) var.keyDown[e.key.keysym.sym] = 0;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int32_t down = e.type == SDL_MOUSEBUTTONDOWN;
            // Outside play the panels take the clicks; the wheel picks quick
            // slots in every state.
            const int bx = e.button.x, by = e.button.y;
            if (var.gameState != 1 && e.button.button == SDL_BUTTON_LEFT) uiProcessInput(down ? 1 : 2, bx, by);
            if (var.gameState != 1 && down && e.button.button == SDL_BUTTON_RIGHT) uiProcessInput(4, bx, by);
            if (down && (e.button.button == SDL_BUTTON_WHEELUP || e.button.button == SDL_BUTTON_WHEELDOWN))
                uiMouseWheel(e.button.button);
            if (e.button.button == SDL_BUTTON_LEFT) var.mouseLeft = down;
            if (e.button.button == SDL_BUTTON_MIDDLE) var.mouseMiddle = down;
            if (e.button.button == SDL_BUTTON_RIGHT) var.mouseRight = down;
            break;
        }
        default:
            break;
    }
}
