// Test fixtures for the cockpit.
#include "support/HudFixture.h"

#include "engine/TzGLCamera.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLVector3.h"
#include "game/cockpit/Hud.h"
#include "game/core/ModeController.h"
#include "game/terrain/Terrain.h"
#include "game/world/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace Tz::OpenGL;

// Writes sampled heights to a temporary raw file for CTerrain to load, and prepares a started game
// for drawing the cockpit alone. The base SetUp runs first, since state() and world() reach
// through the game. A terrain given to flyOver belongs to the fixture until another replaces it or
// TearDown runs.
CTerrain* makeTerrain(int columns, int rows, float heightScale,
                      const std::function<unsigned char(int c, int r)>& sample)
{
    std::vector<unsigned char> bytes(size_t(columns) * size_t(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            bytes[size_t(r) * columns + c] = sample(c, r);

    std::string folder = (std::filesystem::temp_directory_path() / "veldraxis-hud-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so the path is built only afterwards.
    EXPECT_NE(mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/ground.raw";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    CTerrain* terrain = new CTerrain(path.c_str(), columns, rows);
    std::filesystem::remove_all(folder);

    terrain->size = 200;
    terrain->heightScale = heightScale;
    return terrain;
}

void HudTest::SetUp()
{
    GameTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function; this stops before the
    // game is dereferenced.
    ASSERT_FALSE(HasFatalFailure());
    state().setMode(Play);
    world().clearEntities();
    state().powerLevel = 1;
    placeCraft(0, 40, 0, 0);
}

void HudTest::TearDown()
{
    // The world may still point at ownTerrain, so the game ends before the terrain is deleted.
    endGame();
    delete ownTerrain;
    ownTerrain = nullptr;
    GameTest::TearDown();
}

void HudTest::placeCraft(float x, float y, float z, float degrees)
{
    // At 90 degrees forward is (0, 0, 1) and right is (-1, 0, 0).
    const double h = degrees * M_PI / 180;
    // Right is forward x up: a quarter turn towards +z from the heading.
    *state().camera = CTzGLCamera(CTzGLVector3(x, y, z), CTzGLVector3(std::cos(h), 0, std::sin(h)),
                                  CTzGLVector3(0, 1, 0), CTzGLVector3(-std::sin(h), 0, std::cos(h)));
}

void HudTest::flyOver(CTerrain* terrain)
{
    delete ownTerrain;
    ownTerrain = terrain;
    world().terrain = terrain;
}

void HudTest::drawCockpit()
{
    renderer().beginFrame();
    renderer().clearColor(0, 0, 0, 1);
    hud().render();
    renderer().endFrame();
}
