// The eight neighbour codes of a relit 3 x 3 square of chunks and the outer
// sides across which each of them imports sky light.
#pragma once

constexpr int kSideMinusZ = 1, kSidePlusX = 2, kSidePlusZ = 4, kSideMinusX = 8;

struct SideStep {
    int side;
    int dx, dz;  // step from a rim cell to the cell just outside
};

// Imports are applied in this order; on a corner the later one wins.
constexpr SideStep kImportOrder[4] = {
    {kSideMinusZ, 0, -1}, {kSidePlusX, 1, 0}, {kSidePlusZ, 0, 1}, {kSideMinusX, -1, 0}};

struct NeighbourCode {
    int code;
    int dx, dz;  // grid offset from the changed chunk
    int sides;   // outer sides whose light is imported
};

constexpr NeighbourCode kNeighbourCodes[9] = {
    {0, 0, 0, 0},
    {1, 0, -1, kSideMinusZ},
    {2, 1, -1, kSideMinusZ | kSidePlusX},
    {3, 1, 0, kSidePlusX},
    {4, 1, 1, kSidePlusX | kSidePlusZ},
    {5, 0, 1, kSidePlusZ},
    {6, -1, 1, kSidePlusZ | kSideMinusX},
    {7, -1, 0, kSideMinusX},
    {8, -1, -1, kSideMinusX | kSideMinusZ},
};

constexpr int kNeighbourSides[9] = {
    kNeighbourCodes[0].sides, kNeighbourCodes[1].sides, kNeighbourCodes[2].sides,
    kNeighbourCodes[3].sides, kNeighbourCodes[4].sides, kNeighbourCodes[5].sides,
    kNeighbourCodes[6].sides, kNeighbourCodes[7].sides, kNeighbourCodes[8].sides};
