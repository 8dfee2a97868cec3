#include "shell/gMain.h"

int main() { return runGame(); }
