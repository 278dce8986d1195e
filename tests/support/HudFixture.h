// Test fixtures for the cockpit: the real game in flight with empty lists, and small terrains.
#pragma once

#include "support/GameFixture.h"

#include <functional>

class CHud;
class CModeController;
class CTerrain;
class CWorld;

// A terrain of columns x rows samples over the usual 200-unit square, with sample(c, r)
// (0..255; column c at x = c x 200 / columns - 100, row r at z = 100 - r x 200 / rows) and
// the given height of sample 255. Ready for heightAt without a GL context; the caller
// deletes it. The raw file it is read from lives in a folder of its own, removed at once.
CTerrain* makeTerrain(int columns, int rows, float heightScale,
                      const std::function<unsigned char(int c, int r)>& sample);

// HudTest: a GameTest in the Play mode with every world list empty, systems on at full
// cockpit power, and the craft 40 units up at the centre of the playfield.
class HudTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CModeController& state() { return *game().modeController; }
    CWorld& world() { return *game().world; }
    CHud& hud() { return *game().hud; }

    // Places the craft at (x, y, z), level, heading `degrees` (from +x towards +z).
    void placeCraft(float x, float y, float z, float degrees);
    // Makes the world fly over this terrain (owned by the fixture) instead of the game's.
    void flyOver(CTerrain* terrain);
    // One frame of the cockpit alone over a black screen, between beginFrame and endFrame.
    void drawCockpit();

private:
    CTerrain* ownTerrain = nullptr;
};
