// Falling blocks.
#pragma once

void doEntities();
