// Block template shapes; replaced by the catalogue work.
#include "render/gMeshBuild.h"

Mesh* copyMeshTemplate(Mesh* mesh, int, int) { return mesh; }
