// Test fixture: the real game with a helper that plays one step with keys held.
#pragma once

#include "support/GameFixture.h"

#include <initializer_list>

// ScreenTest: a GameTest whose step helper presses keys through the window's event handling,
// runs one game step (which reads them), then releases them.
class ScreenTest : public GameTest {
protected:
    void stepWithKeys(std::initializer_list<SDLKey> keys);
};
