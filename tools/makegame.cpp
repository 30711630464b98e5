// Writes the bundled demo game folder: vnmakegame FOLDER
#include <cstdio>
#include <exception>

#include "tools/demo/demogame.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vnmakegame FOLDER\n");
    return 2;
  }
  try {
    demo::WriteDemoGame(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vnmakegame: %s\n", e.what());
    return 1;
  }
  return 0;
}
