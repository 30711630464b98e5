// The demo game's world: an 8 × 8-screen world of meadows, woods and sea and
// a cave outside it. The village on screen (0, 0) with its inn, shop and
// people; the field east of it with a wizard, the elder and a knight; a
// mountain with the cave's mouth further east; the port on the coast; an
// island reached by ship where the airship waits; the demon king's castle
// ringed by mountains, reached only by air; the wizard's island in the
// eastern sea; and the cave with a locked door.
#pragma once

#include <string>

namespace demo {

// Writes Map00.dat .. Map15.dat and Ivent00.dat .. Ivent15.dat.
void WriteDemoWorld(const std::string& folder);

}  // namespace demo
