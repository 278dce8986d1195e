// One game step with keys pressed before it and released after it.
#include "support/ScreenFixture.h"

void ScreenTest::stepWithKeys(std::initializer_list<SDLKey> keys)
{
    for (SDLKey key : keys)
        pressKey(key);
    game().update();
    for (SDLKey key : keys)
        releaseKey(key);
}
