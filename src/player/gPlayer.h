// The player record and the motion record shared by the player, mobs and
// dropped items.
#pragma once

#include <cstdint>
#include <vector>

// Push of flowing water on a body, filled by getWaterForce.
struct WaterForce {
    int32_t active;
    float dirX, dirY, dirZ;
    float strength;
};

// One body's movement state, advanced once per frame by motionPhysics.
struct Motion {
    float x, y, z;
    float newX, newY, newZ;
    float dirX, dirY, dirZ;
    float minX, maxX, minY, maxY, minZ, maxZ;
    uint8_t falling;
    uint8_t jumping;
    uint8_t sprinting;
    uint8_t kind;  // 1 player, 2 mob, 3 dropped item
    uint8_t hitWall;
    uint8_t running;
    uint8_t jumpKey;
    uint8_t sneakKey;
    float sneakSpeed;
    float walkSpeed;
    float sprintSpeed;
    float throwSpeed;
    float jumpSpeed;
    float jumpDeceleration;
    float jumpStartY;
    float fallSpeed;
    float fallAcceleration, maxFallSpeed;
    float fallStartY;
    uint32_t nextSwimJump;
    int32_t swimJump;
    WaterForce waterForce;
};

// The player. Start values are written once at program start
// (initPlayerDefaults); loading a game overwrites most of them.
struct Player {
    uint8_t flying;
    int32_t dimension;  // 0 overworld, 1 nether
    int32_t netherPortalBuilt;
    int32_t netherPortalX, netherPortalY, netherPortalZ;
    int32_t health;
    int32_t maxHealth;
    int32_t food;
    int32_t maxFood;
    float exhaustion;
    float saturation;
    uint32_t foodTimer;
    float spawnX, spawnY, spawnZ;
    int32_t bedX, bedY, bedZ;
    uint8_t bedSpawnSet;
    float eyeHeight;
    int32_t selX, selY, selZ;
    int32_t liquidX, liquidY, liquidZ;
    int32_t lavaX, lavaY, lavaZ;
    int32_t fireX, fireY, fireZ;
    float hitX, hitY, hitZ;
    uint8_t blockSelected, mobSelected, waterSourceOnRay, liquidOnRay;
    uint8_t selectedMob;
    uint8_t lavaOnRay, fireOnRay;
    uint32_t inventory[30];
    uint32_t quickSlots[10];
    uint32_t armour[4];
    uint32_t heldItem;
    uint8_t mining;
    uint8_t attackCooldown;
    uint8_t breakStage;
    uint8_t toolKind, toolTier;
    uint32_t mineStartTick, mineEndTick, cooldownEndTick;
    uint32_t breakAnimStep, breakAnimNext;
    int32_t mineX, mineY, mineZ;
    int32_t underLiquid;
    int32_t onFire;
    uint32_t underLiquidSince;
    uint32_t onFireSince;
    uint32_t lastHazardDamage;
    int32_t selectedRecipe;
    int32_t craftingTableOpen;
    int32_t recipePage;
    uint8_t bowDrawing;
    uint32_t bowDrawStart;
    Motion motion;
};

extern Player player;

// Writes the player's start values (before any game is created or loaded).
void initPlayerDefaults();
// Puts the player's body at rest at the eye position: no fall, jump or
// sprint under way, the next fall measured from here. A new game, a load,
// the spawn key and Respawn start from it.
void restPlayerBody();

// --- Physics shared by the player, mobs and dropped items ---

// An axis-aligned box: absolute (world coordinates) or relative to a body.
struct Box {
    float minX, maxX, minY, maxY, minZ, maxZ;
};
// A body's relative box moved to position (x, y, z).
Box boxAt(const Motion& m, float x, float y, float z);
// 1 when two absolute boxes overlap; boxes that only touch or coincide
// exactly do not.
int checkBBCollision(const Box& a, const Box& b);

// Bytes of the environment status of a box.
enum EnvByte {
    ENV_LIQUID = 0,
    ENV_FLOWING = 1,
    ENV_FIRE = 3,    // fire or lava
    ENV_LADDER = 4,
    ENV_SOLID = 5,
    ENV_PORTAL = 6,
};
// Fills the seven status bytes for the cells an absolute box covers.
void checkEnvStatus(const Box& box, uint8_t status[7]);
// 1 when any cell an absolute box covers holds a solid block.
int boxHitsSolid(const Box& box);
// Height of the ground under an absolute box; 94 when there is none.
float findGroundHeight(const Box& box);

// One horizontal sub-step of a body: from old to new with the body's
// relative box; blocked is set when the target touched a solid block.
struct MoveRequest {
    float oldX, oldY, oldZ;
    float newX, newY, newZ;
    float minX, maxX, minY, maxY, minZ, maxZ;
    uint8_t blocked;
};
// 1 when the body may move (newX/newZ may have become a slide), 0 when not.
int moveEntity(MoveRequest* r);
// Advances one body by one frame: walking, jumping, falling, swimming,
// ladders, currents, collision and landing.
void motionPhysics(Motion* m);

// --- Movement ---

// One frame of player movement; returns doSelector's result.
int movePlayer();
// Fall damage on landing at eye position (x, y, z).
void doPlayerFallDamage(float x, float y, float z);
// Sound of a landing that costs `damage` health: "fallsmall", "fallbig1" or
// "fallbig2".
int fallSoundFor(int damage);

// --- Selection, mining and placing ---

// Marches the view ray; returns the last block ID examined.
int doSelector();
// One frame of mouse-button handling in play.
void doPlaceingAndMineing();
// Set by the event handler when the left or right button goes down in
// play, taken by the next doPlaceingAndMineing: a press released within
// one frame still counts once.
extern int32_t mouseLeftPressed, mouseRightPressed;
// Places the held block against the selected face; 0 when nothing could be
// placed, 1 when the attempt was made.
int placeBlockAtSelected();
// Clears the right-button debounce flags (a new game, a test).
void resetPlaceingAndMineing();

// --- Health, food, death ---

// Adds effort; every 4 points cost a point of saturation or food.
void givePlayerExhaustion(float amount);
// Healing and starving every 80 game ticks.
void doFoodTickTimer();
// Integer damage from a mob, an arrow or an explosion (armour applies).
void hitPlayer(int damage);
void killPlayer();
// The death panel's "Respawn": back to the spawn point or the bed.
void respawnPlayer();
// Writes the death coordinates into the death panel.
void updateRespawnPanel();

// --- Saved player data ("game%i/gamedata") ---

// Writes the player data; 0 when it could not be written.
int savePlayerInfo();
// The bytes savePlayerInfo would write (the file read for its creation-only
// words, the rest from the current state); 0 when the file is missing or short.
int encodePlayerInfo(std::vector<uint8_t>& file);
// Reads the player data; 0 (nothing changed) when missing or short.
int loadPlayerInfo();
