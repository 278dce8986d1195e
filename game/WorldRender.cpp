// The world's frame.
#include "game/World.h"

void CWorld::render() {}
