// The world's step: help and pause, the launch and return sequences, and the play step.
#include "game/World.h"

void CWorld::update() {}
