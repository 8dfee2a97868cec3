// The player record and the motion record shared by the player, mobs and
// dropped items.
#pragma once

#include <cstdint>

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

// Movement, selection, mining and survival steps of the main loop; filled by
// the player subsystem.
void movePlayer();
void doPlaceingAndMineing();
void doSelector();
void killPlayer();
void doFoodTickTimer();
// Places the held block against the selected face.
void placeBlockAtSelected();
// Integer damage from a mob, an arrow or an explosion (armour applies).
void hitPlayer(int damage);

// --- Physics shared by the player, mobs and dropped items ---

// An axis-aligned box in world coordinates.
struct Box {
    float minX, minY, minZ, maxX, maxY, maxZ;
};
// Advances one body by one frame: walking, jumping, falling, swimming.
void motionPhysics(Motion* m);
// 1 when two boxes overlap.
int checkBBCollision(const Box& a, const Box& b);

// --- Saved player data ("game%i/gamedata") ---

// Writes the player data; 0 when it could not be written.
int savePlayerInfo();
// Reads the player data; 0 (nothing changed) when missing or short.
int loadPlayerInfo();
// The death panel's "Respawn": back to the spawn point with full health.
void respawnPlayer();
