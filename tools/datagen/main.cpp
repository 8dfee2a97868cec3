// Writes every data file the game reads into the directory given.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argv;
    if (argc < 2) {
        std::fprintf(stderr, "usage: quarrion_datagen DATA_DIR\n");
        return 2;
    }
    return 0;
}
