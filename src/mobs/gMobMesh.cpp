// The per-frame mob meshes: every visible mob's bones, turned by their
// swings and the mob's yaw, into world.mobMesh (positions relative to the
// eye, drawn with the camera rotation only), and flames around burning mobs
// into world.mobFireMesh (world coordinates).
#include <math.h>

#include <algorithm>

#include "light/gLight.h"
#include "mobs/gMobs.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"
#include "worldgen/gMath.h"

namespace {

struct Trig {
    float c, s;
};

Trig trig(float degrees) {
    double r = static_cast<double>(degrees * piover180);
    return {static_cast<float>(cos(r)), static_cast<float>(sin(r))};
}

// The point 1000 blocks from the eye in plan in direction `angle`.
void farPoint(float angle, float* out) {
    Trig t = trig(angle);
    out[0] = xpos + 1000.0f * t.s;
    out[1] = zpos - 1000.0f * t.c;
    out[2] = 0.0f;
}

// Turns the bone's corners and pivot into its scratch arrays. The angles
// are evaluated once per bone, not per corner.
void turnBone(Bone& b, float yaw) {
    const float theta = yaw + b.angleY;
    const int corners = std::clamp(b.vertexCount, 0, kBoneCorners);
    if (b.swingX == 0 && b.swingZ == 0 && theta == 0.0f) {
        std::copy(b.pos, b.pos + 3 * corners, b.posTurned);
        std::copy(b.pivot, b.pivot + 3, b.pivotTurned);
        return;
    }
    const Trig a = trig(b.angleX), c = trig(b.angleZ), t = trig(theta);
    for (int i = 0; i < corners; i++) {
        const float* p = &b.pos[3 * i];
        float x = p[0], y = p[1], z = p[2];
        if (b.swingX != 0) {
            float ny = y * a.c + z * a.s;
            z = -y * a.s + z * a.c;
            y = ny;
        } else if (b.swingZ != 0) {
            float nx = x * c.c + y * c.s;
            y = -x * c.s + y * c.c;
            x = nx;
        }
        float* q = &b.posTurned[3 * i];
        q[0] = x * t.c - z * t.s;
        q[1] = y;
        q[2] = x * t.s + z * t.c;
    }
    b.pivotTurned[0] = b.pivot[0] * t.c - b.pivot[2] * t.s;
    b.pivotTurned[1] = b.pivot[1];
    b.pivotTurned[2] = b.pivot[0] * t.s + b.pivot[2] * t.c;
}

void putVertex(Mesh& mesh, float x, float y, float z, float u, float v, const uint8_t rgb[3]) {
    mesh.col[mesh.vertLen] = rgb[0];
    mesh.col[mesh.vertLen + 1] = rgb[1];
    mesh.col[mesh.vertLen + 2] = rgb[2];
    mesh.vert[mesh.vertLen++] = x;
    mesh.vert[mesh.vertLen++] = y;
    mesh.vert[mesh.vertLen++] = z;
    mesh.tex[mesh.texLen++] = u;
    mesh.tex[mesh.texLen++] = v;
}

// The bones of one mob; 0 when the mesh could not grow.
int addMobBones(Mob& m, const uint8_t rgb[3]) {
    Mesh& mesh = world.mobMesh;
    const float ox = m.x - xpos, oy = m.y - ypos, oz = m.z - zpos;
    const int bones = std::clamp(m.boneCount, 0, kMobBones);
    for (int k = 0; k < bones; k++) {
        Bone& b = m.bones[k];
        turnBone(b, m.yaw);
        const int entries = std::min({b.indexCount, kBoneIndices, b.uvCount / 2});
        const int corners = std::clamp(b.vertexCount, 0, kBoneCorners);
        for (int j = 0; j < entries; j++) {
            const int c = b.index[j];
            if (c < 0 || c >= corners) continue;
            const float* p = &b.posTurned[3 * c];
            putVertex(mesh, ox + p[0] + b.pivotTurned[0], oy + p[1] + b.pivotTurned[1], oz + p[2] + b.pivotTurned[2],
                      b.uv[2 * j], b.uv[2 * j + 1], rgb);
        }
        if (!checkMeshSize(&mesh)) return 0;
    }
    return 1;
}

// Four flame quads on the sides of a burning mob's box.
int addMobFlames(const Mob& m) {
    Mesh& mesh = world.mobFireMesh;
    const float x0 = m.x + m.minX, x1 = m.x + m.maxX;
    const float y0 = m.y + m.minY, y1 = m.y + m.maxY;
    const float z0 = m.z + m.minZ, z1 = m.z + m.maxZ;
    const float quads[4][4][3] = {
        {{x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, {x1, y0, z1}},  // +z
        {{x1, y1, z0}, {x0, y1, z0}, {x0, y0, z0}, {x1, y0, z0}},  // -z
        {{x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {x1, y0, z0}},  // +x
        {{x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}},  // -x
    };
    static const float kUv[4][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    static const uint8_t kWhite[3] = {255, 255, 255};
    for (const auto& quad : quads)
        for (int k = 0; k < 4; k++) putVertex(mesh, quad[k][0], quad[k][1], quad[k][2], kUv[k][0], kUv[k][1], kWhite);
    return checkMeshSize(&mesh);
}

}  // namespace

void buildMobMesh() {
    world.mobMesh.vertLen = world.mobMesh.texLen = 0;
    world.mobFireMesh.vertLen = world.mobFireMesh.texLen = 0;
    // Both meshes are written before their size is checked: no room, no mobs.
    if (world.mobMesh.capacity < 200 || world.mobFireMesh.capacity < 100) return;

    const float margin = (xrot > 35.0f || xrot < -35.0f) ? 10.0f : 5.0f;
    const float f = var.fieldOfView;
    float eye[3] = {xpos, zpos, 0.0f};
    float far1[3], far2[3];
    farPoint(yrot - (f + margin), far1);
    farPoint(yrot + f + margin, far2);

    bool bonesOk = true, flamesOk = true;
    for (Mob& m : world.mobs) {
        if (!m.active) continue;
        float p[3] = {m.x, m.z, 0.0f};
        if (!IsPointInTri(p, eye, far1, far2)) continue;
        if (bonesOk) {
            uint8_t rgb[3] = {255, 128, 128};
            if (!m.hurt) {
                int level = getLightLevelW(static_cast<int>(m.x), static_cast<int>(m.y), static_cast<int>(m.z));
                rgb[0] = rgb[1] = rgb[2] = lightVal[std::clamp(level, 0, 15)];
            }
            bonesOk = addMobBones(m, rgb) != 0;
        }
        if (m.onFire && flamesOk) flamesOk = addMobFlames(m) != 0;
        if (!bonesOk && !flamesOk) return;
    }
}
