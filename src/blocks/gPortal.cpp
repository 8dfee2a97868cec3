// Lighting a portal: the struck face of the floor obsidian, the frame
// around it, and the six portal blocks that fill it.
#include "blocks/gBlocks.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "sound/gSound.h"
#include "world/gMap.h"
#include "worldgen/gMath.h"

namespace {

constexpr int kObsidian = 49;
constexpr int kPortal = 36;
constexpr int kPortalSound = 24;

// The cell in front of the selected block's face nearest the hit point.
// The top face wins ties, then the faces in the order listed.
void struckCell(int* tx, int* ty, int* tz) {
    const int sx = player.selX, sy = player.selY, sz = player.selZ;
    const float fx = static_cast<float>(sx), fy = static_cast<float>(sy), fz = static_cast<float>(sz);
    struct Face {
        float centre[3];
        int step[3];
    } faces[6] = {
        {{fx + 0.5f, fy + 1.0f, fz + 0.5f}, {0, 1, 0}},   // top
        {{fx + 0.5f, fy, fz + 0.5f}, {0, -1, 0}},         // bottom
        {{fx + 0.5f, fy + 0.5f, fz + 1.0f}, {0, 0, 1}},   // +z
        {{fx + 0.5f, fy + 0.5f, fz}, {0, 0, -1}},         // -z
        {{fx + 1.0f, fy + 0.5f, fz + 0.5f}, {1, 0, 0}},   // +x
        {{fx, fy + 0.5f, fz + 0.5f}, {-1, 0, 0}},         // -x
    };
    const float hit[3] = {player.hitX, player.hitY, player.hitZ};
    int best = 0;
    float bestDist = distanceBetween2Vert(hit, faces[0].centre);
    if (bestDist > 500.0f) bestDist = 500.0f;
    for (int i = 1; i < 6; i++) {
        float d = distanceBetween2Vert(hit, faces[i].centre);
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    *tx = sx + faces[best].step[0];
    *ty = sy + faces[best].step[1];
    *tz = sz + faces[best].step[2];
}

bool obsidianAt(int x, int y, int z) { return getBlockW(x, y, z) == kObsidian; }
bool airAt(int x, int y, int z) { return getBlockW(x, y, z) == 0; }
// Furnaces (61 to 68) and chests (69 to 72) keep a record beside the cell.
bool holdsRecord(int id) { return id >= 61 && id <= 72; }

}  // namespace

int checkNetherPortalCreation() {
    int tx, ty, tz;
    struckCell(&tx, &ty, &tz);
    // The floor lies up to three cells below the target; past that the
    // bottom row is taken as if it lay three below and is not tested.
    int d = 1;
    while (d <= 3 && !obsidianAt(tx, ty - d, tz)) d++;
    const int b = ty + 1 - d;

    // A later qualifying side replaces an earlier one: +z over -z over -x
    // over +x.
    static const int kSides[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    int dx = 0, dz = 0;
    bool found = false;
    for (const auto& s : kSides) {
        int nx = tx + s[0], nz = tz + s[1];
        if (airAt(nx, b, nz) && obsidianAt(nx, b - 1, nz)) {
            dx = s[0];
            dz = s[1];
            found = true;
        }
    }
    if (!found) return 0;
    playSound(kPortalSound, xpos, ypos, zpos);

    // Inside columns (tx, tz) and P; pillars A before the first and B past P.
    const int px = tx + dx, pz = tz + dz;
    const int ax = tx - dx, az = tz - dz;
    const int bx = px + dx, bz = pz + dz;
    int count = 0;
    count += obsidianAt(ax, b, az);
    count += obsidianAt(bx, b, bz);
    for (int y = b + 1; y <= b + 2; y++) {
        count += obsidianAt(ax, y, az) && airAt(tx, y, tz);
        count += obsidianAt(bx, y, bz) && airAt(px, y, pz);
    }
    count += obsidianAt(tx, b + 3, tz) && obsidianAt(px, b + 3, pz);
    if (count != 7) return 0;

    // The bottom inside cell is the one the frame check never looks at: a
    // chest or furnace there is broken, dropping its contents and itself,
    // rather than turned to portal with its contents kept out of reach.
    if (holdsRecord(getBlockW(tx, b, tz))) destroyBlockW(tx, b, tz, 0);
    for (int y = b; y <= b + 2; y++) {
        fastSetBlockW(tx, y, tz, kPortal);
        fastSetBlockW(px, y, pz, kPortal);
    }
    return 1;
}
