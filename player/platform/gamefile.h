// The game-file finder of the player; it lives in the unit the libraries
// share (fileio/), so that neither library depends on the player.
#pragma once

#include "fileio/gamefile.h"

namespace vn {

using fileio::FindGameFile;
using fileio::IsFolder;
using fileio::IsRegularFile;

}  // namespace vn
