// Test fixture: a level in flight over a flat terrain built from bytes.
#include "support/FlightFixture.h"

#include "game/world/WorldView.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/TzGLCamera.h"
#include "game/core/Assets.h"
#include "game/core/ModeController.h"
#include "game/craft/Ship.h"
#include "game/terrain/Terrain.h"
#include "game/world/World.h"

namespace fs = std::filesystem;

namespace {

// Gives each flight test a level already under way over ground of a single height. Set-up builds
// the game, swaps the flat terrain in for both of its own and starts the flight; the height read
// back from that terrain then places landed craft and pilots. The helpers write the mode
// controller, camera and world directly, and the steps run the game's update on what they left.
const int kGridSide = 4;            // samples each way
// With the scale below, 51 / 255 * 30 = 6 units at every sample.
const unsigned char kSample = 51;   // of 255: a fifth of the height scale
const float kHeightScale = 30.0f;   // units at sample 255, as the game's

// A flat raw heightmap written into a folder of its own, read, and the folder removed.
CTerrain* flatTerrain()
{
    std::string folder = (fs::temp_directory_path() / "veldraxis-flat-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so folder names the new directory from
    // here on.
    if (!mkdtemp(folder.data()))
        return nullptr;
    const std::string path = folder + "/flat.raw";
    const std::vector<unsigned char> samples(kGridSide * kGridSide, kSample);
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(samples.data(), 1, samples.size(), file);
        std::fclose(file);
    }
    CTerrain* terrain = new CTerrain(path.c_str(), kGridSide, kGridSide);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    terrain->size = kPlayfieldSize;
    terrain->heightScale = kHeightScale;
    terrain->build();
    return terrain;
}

}  // namespace

void FlightTest::SetUp()
{
    GameTest::SetUp();
    // A failed ASSERT in the base set-up returns only from that function, so it has to be checked
    // again here before game() is used.
    ASSERT_FALSE(HasFatalFailure());
    flat = flatTerrain();
    ASSERT_NE(flat, nullptr);
    ASSERT_TRUE(flat->hasSamples());
    groundHeight = flat->heightAt(0, 0);
    savedHigh = game().assets->terrainHigh;
    savedLow = game().assets->terrainLow;
    game().assets->terrainHigh = flat;
    game().assets->terrainLow = flat;
    startFlight();
}

void FlightTest::TearDown()
{
    // Null when set-up stopped before the swap: the game may not exist then, and there is nothing
    // to put back. Otherwise the originals return while the game is still alive, and flat is
    // deleted only once the game is gone.
    if (savedHigh) {
        game().assets->terrainHigh = savedHigh;
        game().assets->terrainLow = savedLow;
    }
    GameTest::TearDown();
    delete flat;
}

CModeController& FlightTest::state() { return *game().modeController; }

CWorld& FlightTest::world() { return *game().world; }

void FlightTest::startFlight()
{
    // The level is chosen before the mode changes; the world is emptied and the flight values are
    // set after it, so they have the last word.
    state().level = 1;
    state().setMode(Play);
    world().clearEntities();
    state().flightState = Manual;
    state().statusText[0] = '\0';
    state().warningText[0] = '\0';
    placeCraft(0, kCruiseHeight, 0);
    state().speed = 0.1f;
}

void FlightTest::step(int count)
{
    for (int n = 0; n < count; ++n)
        game().update();
}

void FlightTest::strike(SDLKey key)
{
    pressKey(key);
    step();
    releaseKey(key);
}

void FlightTest::strike(SDLKey first, SDLKey second)
{
    pressKey(first);
    pressKey(second);
    step();
    releaseKey(first);
    releaseKey(second);
}

void FlightTest::placeCraft(double x, double y, double z)
{
    *state().camera = Tz::OpenGL::CTzGLCamera();
    state().camera->position = Tz::OpenGL::CTzGLVector3(x, y, z);
    game().ship->reset();
}

// Needs rise within -1..1, or the square root is not a number. A rise of 0.6 gives level 0.8, so
// right is (0.8, 0.6, 0) and up (-0.6, 0.8, 0): still unit length and at right angles. The forward
// axis is left alone.
void FlightTest::setBank(float rise)
{
    // A roll about the forward axis (-z): the right axis tips up by rise, the up axis with it.
    const float level = std::sqrt(1 - rise * rise);
    Tz::OpenGL::CTzGLCamera& camera = *state().camera;
    camera.right[0] = level;
    camera.right[1] = rise;
    camera.right[2] = 0;
    camera.up[0] = -rise;
    camera.up[1] = level;
    camera.up[2] = 0;
}

void FlightTest::land(bool systemsOn)
{
    placeCraft(0, groundHeight + 0.49, 0);
    state().flightState = Landed;
    state().speed = 0;
    state().systemsOn = systemsOn;
}

CPilot* FlightTest::addPilot(float x, float z)
{
    CPilot* pilot = new CPilot{x, groundHeight, z, 0};
    world().pilots.append(pilot);
    return pilot;
}
