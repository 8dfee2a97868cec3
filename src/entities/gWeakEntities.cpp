// Stand-ins for calls whose owners have not filled them yet; the real
// definitions replace these at link time.
#include "blocks/gBlocks.h"

__attribute__((weak)) void freeBlockUpdates() {}
