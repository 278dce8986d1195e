// The enemies: saucers arriving, looking ahead, wandering, chasing and ramming; turrets locking
// on with their tones, aiming, firing or waiting behind a ridge.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/TzGLCamera.h"
#include "engine/TzGLVector3.h"
#include "game/core/Assets.h"
#include "game/craft/Ship.h"
#include "game/terrain/Terrain.h"
#include "game/world/WorldView.h"
#include "support/MixerProbe.h"
#include "support/TerrainFixture.h"
#include "support/WorldFixture.h"

using namespace Tz::OpenGL;

namespace {

// A ridge 30 units high along x = 0, falling to the plain `halfWidth` units either side
// (one grid cell of 200 / columns).
CTerrain* ridge(int columns)
{
    std::vector<unsigned char> samples(columns * columns, 0);
    for (int row = 0; row < columns; ++row)
        samples[row * columns + columns / 2] = 255;
    return TestTerrain::make(samples, columns, 30.0f);
}

}  // namespace

class WorldEnemiesTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        useTerrain(TestTerrain::flat(85));  // 10 units everywhere
    }

    void placeCraft(double x, double y, double z)
    {
        mc().camera->position = CTzGLVector3(x, y, z);
    }
};

TEST_F(WorldEnemiesTest, SaucersNeverComeBeforeLevelFour)
{
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        flyEmptyLevel(level, 0, 50, 0);
        worldStep(2100);
        EXPECT_EQ(world().saucers.size(), 0);
    }
}

// The countdown runs only while no saucer flies: 2000 steps after the level starts, then
// 1600 after the last one is gone.
TEST_F(WorldEnemiesTest, FirstSaucerComesAfter2000StepsAndTheNextOne1600StepsAfterItIsGone)
{
    flyEmptyLevel(4, 0, 50, 0);
    worldStep(2000);
    EXPECT_EQ(world().saucers.size(), 0);
    worldStep();
    ASSERT_EQ(world().saucers.size(), 1);
    EXPECT_EQ(world().saucerSpawnTimer, 1600);

    worldStep(100);
    EXPECT_EQ(world().saucerSpawnTimer, 1600);
    world().saucers.clear();
    worldStep(1600);
    EXPECT_EQ(world().saucers.size(), 0);
    worldStep();
    EXPECT_EQ(world().saucers.size(), 1);
}

TEST_F(WorldEnemiesTest, SaucerArrivesAtHeightFortyAtLeastFiftyUnitsFromTheCraft)
{
    flyEmptyLevel(4, 0, 50, 0);
    const CTzGLVector3 places[] = {{0, 50, 0}, {90, 20, -90}, {-30, 60, 45}};
    for (const CTzGLVector3& craft : places) {
        SCOPED_TRACE(craft.x);
        placeCraft(craft.x, craft.y, craft.z);
        for (int i = 0; i < 50; ++i) {
            world().saucers.clear();
            world().saucerSpawnTimer = 0;
            world().spawnSaucer();
            ASSERT_EQ(world().saucers.size(), 1);
            const CSaucer& s = *world().saucers.at(0);
            EXPECT_EQ(s.y, 40.0f);
            EXPECT_GE(wrappedDistance2D(s.x, s.z, craft.x, craft.z), 50.0f);  // across edges too
            EXPECT_TRUE(s.x == std::floor(s.x) && s.x >= -100 && s.x <= 99);
            EXPECT_TRUE(s.z == std::floor(s.z) && s.z >= -100 && s.z <= 99);
            EXPECT_EQ(s.vx + s.vy + s.vz, 0.0f);
            EXPECT_EQ(s.steerTimer, 0);
            EXPECT_EQ(s.hitPoints, 1000);
            EXPECT_EQ(world().saucerSpawnTimer, 1600);
        }
    }
}

// Saucers 5 units up fly at 2 units a step towards a ridge 25 units wide either side.
TEST_F(WorldEnemiesTest, SaucerReversesBeforeNearGroundAndClimbsOverGroundFurtherAhead)
{
    useTerrain(ridge(8));
    struct Case {
        float x;             // start; the ground ahead rises above 5 units ...
        float vx, vy;        // ... after this course
        int steerTimer;
    };
    const Case cases[] = {
        {-24, -2, 0, 10},     // 2 steps ahead: turn round
        {-28, -2, 0, 10},     // exactly 4 steps ahead: still turn round
        {-29, 2, 0.1f, 20},   // 4.5 steps ahead: climb
        {-30, 2, 0.1f, 20},   // 5 steps ahead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        flyEmptyLevel(5, 60, 80, -60);
        CSaucer& saucer = addSaucer(c.x, 5, 10);
        saucer.vx = 2;
        saucer.steerTimer = 3;
        world().updateSaucers();
        EXPECT_EQ(saucer.vx, c.vx);
        EXPECT_FLOAT_EQ(saucer.vy, c.vy);
        EXPECT_EQ(saucer.vz, 0.0f);
        EXPECT_EQ(saucer.steerTimer, c.steerTimer);
        EXPECT_EQ(saucer.x, c.x + c.vx);  // then moves along its new course
        EXPECT_FLOAT_EQ(saucer.y, 5 + c.vy);
    }
}

TEST_F(WorldEnemiesTest, SaucerKeepsItsCourseWhileItsTimerRuns)
{
    flyEmptyLevel(5, 0, 50, 0);
    CSaucer& saucer = addSaucer(-60, 40, 0);
    saucer.vx = 0.1f;
    saucer.steerTimer = 5;
    world().updateSaucers();
    EXPECT_EQ(saucer.steerTimer, 4);
    EXPECT_EQ(saucer.vx, 0.1f);
    EXPECT_EQ(saucer.x, -59.9f);
}

// Far off, each axis takes a random speed of 0 to 0.199 towards the craft.
TEST_F(WorldEnemiesTest, DistantSaucerWandersTowardsTheCraftAtFractionalSpeeds)
{
    struct Case {
        float x, y, z;
        float signX, signY, signZ;  // towards the craft at (0, 50, 0)
    };
    const Case cases[] = {{-80, 40, 70, 1, 1, -1}, {80, 60, -70, -1, -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        flyEmptyLevel(5, 0, 50, 0);
        CSaucer& saucer = addSaucer(c.x, c.y, c.z);
        bool movedX = false, movedY = false, movedZ = false;
        for (int i = 0; i < 20; ++i) {
            saucer.x = c.x;
            saucer.y = c.y;
            saucer.z = c.z;
            saucer.steerTimer = 0;
            world().updateSaucers();
            for (float v : {saucer.vx * c.signX, saucer.vy * c.signY, saucer.vz * c.signZ}) {
                EXPECT_GE(v, 0.0f);
                EXPECT_LE(v, 0.199f);
            }
            EXPECT_GE(saucer.steerTimer, 10);
            EXPECT_LE(saucer.steerTimer, 39);
            EXPECT_EQ(saucer.x, c.x + saucer.vx);
            movedX = movedX || saucer.vx != 0;
            movedY = movedY || saucer.vy != 0;
            movedZ = movedZ || saucer.vz != 0;
        }
        EXPECT_TRUE(movedX && movedY && movedZ);  // a distant saucer does approach
    }
}

TEST_F(WorldEnemiesTest, CloseSaucerChasesTheCraftClosingAThirtySecondOfTheHeightAStep)
{
    flyEmptyLevel(5, 0, 50, 0);
    CSaucer& saucer = addSaucer(30, 40, 0);
    world().updateSaucers();
    EXPECT_FLOAT_EQ(saucer.vx, -0.2f);
    EXPECT_NEAR(saucer.vz, 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(saucer.vy, 0.3125f);
    EXPECT_EQ(saucer.steerTimer, 4);
    EXPECT_EQ(saucer.seesPlayer, 1);
}

TEST_F(WorldEnemiesTest, SaucerFlyingIntoTheGroundBlowsUpWithoutScore)
{
    useTerrain(ridge(8));
    flyEmptyLevel(5, 60, 80, -60);
    addSaucer(0, 20, 10);  // inside the ridge
    silenceAll();
    world().updateSaucers();
    EXPECT_EQ(world().saucers.size(), 0);
    EXPECT_EQ(world().sparks.size(), 32);
    EXPECT_EQ(channelsPlaying(game().assets->sndExplosion), 1);
    EXPECT_EQ(mc().kills, 0);
}

// Each ram costs 2500 energy whatever the speed; after the second none is left and the
// next touch of the ground is the crash.
TEST_F(WorldEnemiesTest, RammingSaucerShakesAndTumblesTheCraftAndTakes2500Energy)
{
    flyEmptyLevel(5, 0, 50, 0);
    const int scoreBefore = mc().score;
    for (int energyAfter : {2500, 0}) {
        SCOPED_TRACE(energyAfter);
        const float forwardBefore[3] = {mc().camera->forward[0], mc().camera->forward[1],
                                        mc().camera->forward[2]};
        mc().shake = 0;
        game().ship->rollInput = 0;
        world().sparks.clear();
        addSaucer(1, 50.5f, 0);
        silenceAll();
        world().updateSaucers();
        EXPECT_EQ(world().saucers.size(), 0);
        EXPECT_EQ(mc().energy, energyAfter);
        EXPECT_EQ(mc().shake, 30.0f);
        EXPECT_EQ(game().ship->rollInput, -15.0f);
        EXPECT_NE(std::vector<float>(forwardBefore, forwardBefore + 3),
                  std::vector<float>(mc().camera->forward, mc().camera->forward + 3));
        EXPECT_EQ(world().sparks.size(), 32);
        EXPECT_EQ(channelsPlaying(game().assets->sndExplosion), 1);
    }
    EXPECT_EQ(mc().score, scoreBefore);
    EXPECT_EQ(mc().kills, 0);

    placeCraft(0, 9, 0);
    worldStep();
    EXPECT_TRUE(mc().crashed);
}

// The craft 30 units above a turret: in lock range, out of fire range.
TEST_F(WorldEnemiesTest, TurretLockTonesSoundAsTheLockBuildsAndStartAgainAfter1001Steps)
{
    flyEmptyLevel(2, 0, 40, 0);
    CTurret& turret = addTurret(0, 0);
    std::vector<int> tones, completes;
    for (int step = 1; step <= 1101; ++step) {
        silenceAll();
        worldStep();
        if (channelsPlaying(game().assets->sndTargetLock))
            tones.push_back(step);
        if (channelsPlaying(game().assets->sndTargetLockComplete))
            completes.push_back(step);
        if (step == 1000) {
            EXPECT_EQ(turret.lockTicks, 1000);
        }
        if (step == 1001) {
            EXPECT_EQ(turret.lockTicks, 0);
        }
    }
    EXPECT_EQ(tones, (std::vector<int>{100, 150, 200, 250, 350, 1101}));
    EXPECT_EQ(completes, (std::vector<int>{400}));
    EXPECT_EQ(world().beams.size(), 0);

    placeCraft(0, 50, 0);  // 40 units: out of range
    worldStep();
    EXPECT_EQ(turret.lockTicks, 0);
}

// The craft 20 units from a turret, 16 above it: within fire range and in plain sight.
TEST_F(WorldEnemiesTest, TurretFiresAGreenBeamEvery55To69Steps)
{
    flyEmptyLevel(2, 12, 26, 0);
    addTurret(0, 0);
    std::vector<int> shots;
    for (int step = 1; step <= 400; ++step) {
        silenceAll();
        worldStep();
        mc().energy = 5000;
        if (world().beams.size() == 0 || world().beams.at(0)->life != 10)
            continue;
        shots.push_back(step);
        EXPECT_EQ(channelsPlaying(game().assets->sndLaserHeavy), 1);
        const CBeam& beam = *world().beams.at(0);
        EXPECT_EQ(beam.startX, 0.0);
        EXPECT_EQ(beam.startY, 11.0);
        EXPECT_EQ(beam.green + beam.alpha - beam.red - beam.blue, 2.0f);
        EXPECT_EQ(beam.spriteSize, 1.0f);
        ASSERT_EQ(world().glows.size(), 2);
        EXPECT_EQ(world().glows.at(0), beam.startGlow);
        EXPECT_EQ(world().glows.at(1), beam.endGlow);
        EXPECT_EQ(beam.endGlow->intensity, 5.0f);
        EXPECT_EQ(beam.endGlow->decay, 0.0f);
        EXPECT_EQ(beam.endGlow->green, 1.0f);
        EXPECT_EQ(beam.endGlow->x, float(beam.endX));
    }
    ASSERT_GE(shots.size(), 6u);
    EXPECT_EQ(shots[0], 1);
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 55);
        EXPECT_LE(shots[i] - shots[i - 1], 69);
    }
}

// Until the lock has held 500 steps the aim wavers by up to 0.1 rad each way; from then on
// it is true, and a true aim at this craft hits it.
TEST_F(WorldEnemiesTest, TurretAimWaversUntilLockedFor500Steps)
{
    const float trueHeading = 0;
    const float truePitch = std::atan2(15.0f, 12.0f);  // from a unit above the base
    for (int lockBefore : {0, 498, 499, 700}) {
        SCOPED_TRACE(lockBefore);
        flyEmptyLevel(2, 12, 26, 0);
        CTurret& turret = addTurret(0, 0);
        bool wavered = false;
        for (int i = 0; i < 10; ++i) {
            world().beams.clear();
            turret.lockTicks = lockBefore;
            turret.cooldown = 0;
            mc().energy = 5000;
            mc().shake = 0;
            world().updateTurrets();
            ASSERT_EQ(world().beams.size(), 1);
            const CBeam& beam = *world().beams.at(0);
            const double across = std::hypot(beam.endX, beam.endZ);
            const float heading = std::atan2(float(beam.endZ), float(beam.endX));
            const float pitch = std::atan2(float(beam.endY - 10), float(across));
            EXPECT_NEAR(std::hypot(across, beam.endY - 10), 30.0, 1e-3);  // 1.5 x the distance
            if (lockBefore < 499) {
                EXPECT_LE(std::fabs(heading - trueHeading), 0.1f + 1e-4f);
                EXPECT_LE(std::fabs(pitch - truePitch), 0.1f + 1e-4f);
                wavered = wavered || std::fabs(heading - trueHeading) > 1e-4f;
            } else {
                EXPECT_NEAR(heading, trueHeading, 1e-4);
                EXPECT_NEAR(pitch, truePitch, 1e-4);
                EXPECT_EQ(mc().energy, 4800);
                EXPECT_EQ(mc().shake, 4.0f);
            }
        }
        EXPECT_EQ(wavered, lockBefore < 499);
    }
}

// A ridge 30 units high between a turret and the craft, 23 units apart.
TEST_F(WorldEnemiesTest, TurretBehindARidgeHoldsFireButStillWaitsItsCooldown)
{
    useTerrain(ridge(16));
    flyEmptyLevel(2, 10, 8, 10);
    CTurret& turret = addTurret(-12, 10);
    ASSERT_LT(distance3D(turret.x, turret.y, turret.z, 10, 8, 10), 25.0f);
    silenceAll();
    world().updateTurrets();
    EXPECT_EQ(world().beams.size(), 0);
    EXPECT_EQ(channelsPlaying(game().assets->sndLaserHeavy), 0);
    EXPECT_EQ(mc().energy, 5000);
    const int cooldown = turret.cooldown;
    EXPECT_GE(cooldown, 55);
    EXPECT_LE(cooldown, 69);

    for (int i = 1; i < cooldown; ++i)
        world().updateTurrets();
    EXPECT_EQ(turret.cooldown, 1);
    world().updateTurrets();  // tries again, and is blocked again
    EXPECT_GE(turret.cooldown, 55);
    EXPECT_EQ(world().beams.size(), 0);
}

TEST_F(WorldEnemiesTest, WreckedTurretNeitherLocksNorFires)
{
    flyEmptyLevel(2, 12, 26, 0);
    CTurret& wreck = addTurret(0, 0, 0);
    wreck.lockTicks = 300;
    world().updateTurrets();
    EXPECT_EQ(wreck.lockTicks, 0);
    EXPECT_EQ(world().beams.size(), 0);
    EXPECT_EQ(wreck.cooldown, 0);
}
