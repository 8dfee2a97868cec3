// PNG sheets of every atlas and icon sheet for people to judge by eye.
#pragma once

#include <string>
#include <vector>

#include "gen.h"

// The atlases as stored; the item and mob textures and icons top row first.
int writeReviewSheets(const std::string& dir, const Pic& solid, const Pic& transp, const Pic& itemsTopDown,
                      const std::vector<Pic>& icons, const Pic& mobsTopDown);
// A text list of what the generator painted where: "tiled T file",
// "solid T what", "transp T what" and "item ID icon I tile T" lines, so the
// tables can be checked against the game's catalogue.
int writePictureList(const std::string& path);
