// Stand-ins for calls the mobs make into subsystems that are still being
// built; the owners' definitions replace them at link time.
#include "player/gPlayer.h"

// Until the physics exists a body touches nothing.
__attribute__((weak)) void checkEnvStatus(const Box&, uint8_t status[7]) {
    for (int i = 0; i < 7; i++) status[i] = 0;
}
