// Arrows and other projectiles.
#pragma once

void initProjectiles();
void doProjectiles();
