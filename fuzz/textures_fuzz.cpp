// The texture files (headerless RGB): a file shorter than its images is
// refused and changes nothing; any other reads to its images exactly, the
// bytes past them unread: RGB kept as the file has it; with alpha, every
// texel that is not the key colour (255, 0, 255) keeps its colour under
// one alpha for the whole file (127 or 255), and the key colour of a keyed
// file is clear (alpha 0).
#include <cstdint>
#include <cstring>

#include "fuzz_scratch.h"
#include "fuzz_sized.h"
#include "fuzz_texture_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchDirectory();
    if (size > 1 << 16) return 0;
    fuzz::SizedFile f;
    if (!fuzz::makeSizedFile(data, size, fuzz::pickTextureRow, textureFileSize, &f)) return 0;
    const char* name = textureFileName(f.which);
    fuzz::writeFile(name, f.bytes.data(), f.bytes.size());

    TexturePixels t;
    t.width = -1;
    t.pixels = {9};
    const int ok = readTextureFile(f.which, &t);
    std::remove(name);
    if (f.bytes.size() < f.needed) {
        FUZZ_CHECK(ok == 0 && t.width == -1 && t.pixels.size() == 1 && t.pixels[0] == 9);
        return 0;
    }
    FUZZ_CHECK(ok == 1);
    const size_t texels = static_cast<size_t>(t.width) * t.height * t.frames;
    FUZZ_CHECK(t.width > 0 && t.height > 0 && t.frames > 0 && texels * 3 == f.needed);
    FUZZ_CHECK((t.channels == 3 || t.channels == 4) && t.pixels.size() == texels * t.channels);
    const uint8_t* in = f.bytes.data();
    if (t.channels == 3) {
        FUZZ_CHECK(std::memcmp(t.pixels.data(), in, f.needed) == 0);
        return 0;
    }
    int alpha = -1;  // the one alpha of the texels that are not the key
    for (size_t i = 0; i < texels; i++) {
        const uint8_t* s = in + 3 * i;
        const uint8_t* p = &t.pixels[4 * i];
        const bool key = s[0] == 255 && s[1] == 0 && s[2] == 255;
        const bool kept = p[0] == s[0] && p[1] == s[1] && p[2] == s[2];
        if (key && p[3] == 0) {
            FUZZ_CHECK(kept || (p[0] | p[1] | p[2]) == 0);
            continue;
        }
        FUZZ_CHECK(kept);
        if (alpha < 0) alpha = p[3];
        FUZZ_CHECK(p[3] == alpha && (alpha == 127 || alpha == 255));
    }
    return 0;
}
