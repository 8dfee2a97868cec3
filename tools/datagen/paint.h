// Painters of block pictures. Each paints a whole square picture of any
// size (16 for the tiled textures and icons, 20 for the atlas tiles); the
// opaque ones set every texel, the see-through ones leave KEY where clear.
#pragma once

#include "gen.h"

using Painter = void (*)(Pic&);

// Helpers shared by painters.
// Every texel: base shaded by periodic noise of the given cell and depth.
void mottle(Pic& p, uint32_t base, int cell, float depth, int seed);
// Scatter single-texel specks of colour c with the given density.
void specks(Pic& p, uint32_t c, float density, int seed);
// Small ore flecks: blobs of colour c with a light and a dark texel.
void flecks(Pic& p, uint32_t c, int count, int seed);
// Scales a 16-unit coordinate to the picture's texels.
int u16(const Pic& p, float v);

// ---- natural materials (materials.cpp) ----
void paintGrassTop(Pic& p);
void paintGrassSide(Pic& p);
void paintGrassDarkTop(Pic& p);
void paintGrassLightTop(Pic& p);
void paintStone(Pic& p);
void paintDirt(Pic& p);
void paintLeaves(Pic& p);
void paintLeaves2(Pic& p);
void paintAppleLeaves(Pic& p);
void paintAppleLeavesHoles(Pic& p);
void paintCobble(Pic& p);
void paintSand(Pic& p);
void paintGravel(Pic& p);
void paintBedrock(Pic& p);
void paintNetherrack(Pic& p);
void paintLavaStill(Pic& p);
void paintWaterStill(Pic& p);
void paintObsidian(Pic& p);
void paintGlowstone(Pic& p);
void paintCoalOre(Pic& p);
void paintIronOre(Pic& p);
void paintGoldOre(Pic& p);
void paintDiamondOre(Pic& p);
void paintQuartzOre(Pic& p);
void paintWoodSide(Pic& p);
void paintWoodTop(Pic& p);
void paintCactusSide(Pic& p);
void paintCactusTop(Pic& p);
void paintPumpkinSide(Pic& p);
void paintPumpkinTop(Pic& p);
void paintJackFace(Pic& p);
void paintFarmland(Pic& p);
void paintFarmlandWet(Pic& p);
void paintWool(Pic& p);
void paintPortal(Pic& p);

// ---- made things (crafted.cpp) ----
void paintPlanks(Pic& p);
void paintParquet(Pic& p);
void paintWoodPanel(Pic& p);
void paintStoneBricks(Pic& p);
void paintSandstoneTop(Pic& p);
void paintSandstoneSide(Pic& p);
void paintSandstoneBottom(Pic& p);
void paintQuartzBlock(Pic& p);
void paintCraftingTop(Pic& p);
void paintCraftingSide(Pic& p);
void paintFurnaceTop(Pic& p);
void paintFurnaceSide(Pic& p);
void paintFurnaceFront(Pic& p);
void paintFurnaceFrontLit(Pic& p);
void paintChestFront(Pic& p);
void paintChestSide(Pic& p);
void paintChestTop(Pic& p);
void paintTntSide(Pic& p);
void paintTntTop(Pic& p);
void paintTntBottom(Pic& p);
void paintUnplaced(Pic& p);

// ---- see-through pictures (seethrough.cpp) ----
void paintGlass(Pic& p);
void paintRose(Pic& p);
void paintDandelion(Pic& p);
void paintTallGrass(Pic& p);
void paintSapling(Pic& p);
void paintMushroom(Pic& p);
void paintWheat1(Pic& p);
void paintWheat2(Pic& p);
void paintWheat3(Pic& p);
void paintTorch(Pic& p);
void paintLadder(Pic& p);
void paintLattice(Pic& p);
void paintDoorLower(Pic& p);
void paintDoorUpper(Pic& p);
void paintBedFootTop(Pic& p);
void paintBedHeadTop(Pic& p);
void paintBedFootEnd(Pic& p);
void paintBedHeadEnd(Pic& p);
void paintBedFootSide(Pic& p);
void paintBedHeadSide(Pic& p);
// Break cracks, stage 1 (a few) to 9 (nearly broken).
void paintCracks(Pic& p, int stage);

// ---- animations (anims.cpp) ----
void paintWaterFrame(Pic& p, int frame, int frames);
void paintLavaFrame(Pic& p, int frame, int frames);
void paintFireFrame(Pic& p, int frame, int frames);

// Paints a picture of the given size with a painter.
Pic painted(Painter f, int size);
