// The pieces of initProperties, one per table file.
#pragma once

// texCoord entries 1-100 and texCoordWaterAnim entries 1-8.
void fillTexCoords();
// Defaults for all 16 mob records, then the six mob types.
void fillMobProps();
// Defaults for all 256 block records, then every listed block with its
// template mesh and selection box (face tiles come later, at world start-up).
void fillBlockProps();
// Defaults for all 2048 item records, then every listed item.
void fillItemProps();
