// The level's contents: population by level, explosions, and the line of sight over the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/terrain/Terrain.h"
#include "game/world/World.h"
#include "support/TerrainFixture.h"
#include "support/WorldFixture.h"

namespace {

bool isWholePlayfieldCoordinate(float v) { return v == std::floor(v) && v >= -100 && v <= 99; }

// Four columns, each a band of four rows: columns 0 and 1 at `west`, 2 and 3 at `east`.
// The `west` plateau spans x -100 to -50, the `east` one x 0 to 50, with slopes between.
CTerrain* twoPlateaus(unsigned char west, unsigned char east)
{
    std::vector<unsigned char> samples;
    for (int row = 0; row < 4; ++row)
        samples.insert(samples.end(), {west, west, east, east});
    return TestTerrain::make(samples, 4, 30.0f);
}

}  // namespace

// On the shipped terrain (height scale 30): turrets on the upper half of the height range,
// pilots in its lower 70 %, each on the ground at a whole-unit place.
TEST_F(WorldTest, LevelsHoldOneTurretFewerThanTheLevelAndThreePilotsPlusOneEverySecondLevel)
{
    struct Case {
        int level, turrets, pilots;
    };
    const Case cases[] = {{1, 0, 3}, {2, 1, 4}, {3, 2, 4}, {16, 15, 11}, {999, 998, 502}};
    ASSERT_EQ(world().terrain->heightScale, 30.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        world().clearEntities();
        world().populateLevel(c.level, false);
        ASSERT_EQ(world().turrets.size(), c.turrets);
        ASSERT_EQ(world().pilots.size(), c.pilots);
        EXPECT_EQ(world().saucers.size(), 0);
        EXPECT_EQ(world().dustMotes.size(), 0);
        for (int i = 0; i < c.turrets; ++i) {
            const CTurret& t = *world().turrets.at(i);
            EXPECT_TRUE(isWholePlayfieldCoordinate(t.x) && isWholePlayfieldCoordinate(t.z));
            EXPECT_EQ(t.y, world().terrain->heightAt(t.x, t.z));
            EXPECT_GE(t.y, 15.0f);
            EXPECT_EQ(t.hitPoints, 1000);
            EXPECT_EQ(t.cooldown, 0);
            EXPECT_EQ(t.lockTicks, 0);
        }
        for (int i = 0; i < c.pilots; ++i) {
            const CPilot& p = *world().pilots.at(i);
            EXPECT_TRUE(isWholePlayfieldCoordinate(p.x) && isWholePlayfieldCoordinate(p.z));
            EXPECT_EQ(p.y, world().terrain->heightAt(p.x, p.z));
            EXPECT_LE(p.y, 21.0f);
            EXPECT_EQ(p.rescued, 0);
        }
    }
}

TEST_F(WorldTest, DustOptionFillsExactlyAThousandMotesAtWholeHeightsWhateverTheLevel)
{
    for (int level : {1, 16}) {
        SCOPED_TRACE(level);
        world().clearEntities();
        world().populateLevel(level, true);
        ASSERT_EQ(world().dustMotes.size(), 1000);
        bool someAboveTwenty = false;
        for (int i = 0; i < 1000; ++i) {
            const CDustMote& m = *world().dustMotes.at(i);
            EXPECT_TRUE(isWholePlayfieldCoordinate(m.x) && isWholePlayfieldCoordinate(m.z));
            EXPECT_EQ(m.y, std::floor(m.y));
            EXPECT_GE(m.y, 0.0f);
            EXPECT_LE(m.y, 29.0f);
            EXPECT_EQ(m.size, 5.0f);
            someAboveTwenty = someAboveTwenty || m.y > 20;
        }
        EXPECT_TRUE(someAboveTwenty);  // heights unrelated to the ground
    }
}

// A terrain that failed to load is height 0 everywhere: no place is high enough for a turret.
// The draws stop after a bound and take the best place, so even level 999 fills at once.
TEST_F(WorldTest, TerrainWithoutSamplesStillFillsLevel999)
{
    useTerrain(new CTerrain("no/such/terrain.bmp"));
    ASSERT_FALSE(world().terrain->hasSamples());
    world().populateLevel(999, false);
    ASSERT_EQ(world().turrets.size(), 998);
    ASSERT_EQ(world().pilots.size(), 502);
    EXPECT_EQ(world().turrets.at(997)->y, 0.0f);
    EXPECT_EQ(world().pilots.at(501)->y, 0.0f);
}

// Where no place qualifies, turrets stand on the highest ground drawn and pilots on the
// lowest: here always the higher or lower plateau.
TEST_F(WorldTest, WithoutAQualifyingPlaceTurretsTakeTheHighestAndPilotsTheLowestGroundDrawn)
{
    useTerrain(twoPlateaus(0, 102));  // 0 and 12 units: all below a turret's 15
    world().populateLevel(40, false);
    ASSERT_EQ(world().turrets.size(), 39);
    for (int i = 0; i < 39; ++i)
        EXPECT_FLOAT_EQ(world().turrets.at(i)->y, 12.0f) << i;

    world().clearEntities();
    useTerrain(twoPlateaus(204, 255));  // 24 and 30 units: all above a pilot's 21
    world().populateLevel(40, false);
    ASSERT_EQ(world().pilots.size(), 23);
    for (int i = 0; i < 23; ++i)
        EXPECT_FLOAT_EQ(world().pilots.at(i)->y, 24.0f) << i;
}

TEST_F(WorldTest, ExplosionSparksSpreadAtFractionalSpeedsUnderOneGlowAUnitAbove)
{
    world().spawnExplosion(3, 7, -2, 128, 0.3f);
    ASSERT_EQ(world().sparks.size(), 128);
    bool sideways = false, upwards = false, across = false;
    for (int i = 0; i < 128; ++i) {
        const CSpark& s = *world().sparks.at(i);
        EXPECT_EQ(s.x, 3.0f);
        EXPECT_EQ(s.y, 7.0f);
        EXPECT_EQ(s.z, -2.0f);
        EXPECT_GE(s.vx, -0.025f);
        EXPECT_LE(s.vx, 0.0249f);
        EXPECT_GE(s.vy, 0.0f);
        EXPECT_LE(s.vy, 0.0999f);
        EXPECT_GE(s.vz, -0.025f);
        EXPECT_LE(s.vz, 0.0249f);
        EXPECT_EQ(s.size, 0.3f);
        EXPECT_EQ(s.life, 100);
        sideways = sideways || s.vx != 0;
        upwards = upwards || s.vy != 0;
        across = across || s.vz != 0;
    }
    EXPECT_TRUE(sideways && upwards && across);  // not truncated to whole units per step

    ASSERT_EQ(world().glows.size(), 1);
    const CGlow& g = *world().glows.at(0);
    EXPECT_EQ(g.x, 3.0f);
    EXPECT_EQ(g.y, 8.0f);
    EXPECT_EQ(g.z, -2.0f);
    EXPECT_EQ(g.red + g.green + g.blue + g.alpha, 4.0f);
    EXPECT_FLOAT_EQ(g.intensity, 1.2f);
    EXPECT_EQ(g.decay, 0.25f);
    EXPECT_EQ(g.dead, 0);
}

TEST_F(WorldTest, ExplosionWithoutSparksStillLights)
{
    world().spawnExplosion(0, 0, 0, 0, 10);
    EXPECT_EQ(world().sparks.size(), 0);
    ASSERT_EQ(world().glows.size(), 1);
    EXPECT_EQ(world().glows.at(0)->intensity, 40.0f);
}

// A ridge 30 units high along x = 0 (from z -100 to 100), falling to the plain 25 units
// either side. A line ends at the nearest copy of its end, across the edge if that is nearer.
TEST_F(WorldTest, LineOfSightIsCutOnlyWhereTheGroundRisesAboveTheLine)
{
    std::vector<unsigned char> samples(64, 0);
    for (int row = 0; row < 8; ++row)
        samples[row * 8 + 4] = 255;
    useTerrain(TestTerrain::make(samples, 8, 30.0f));
    ASSERT_EQ(world().terrain->heightAt(0, 10), 30.0f);

    struct Case {
        double fromX, fromY, fromZ, toX, toY, toZ;
        bool seen;
    };
    const Case cases[] = {
        {-40, 5, 10, 40, 5, 10, false},   // across the ridge, low
        {40, 5, -30, -40, 5, 10, false},  // and back, slanting
        {-40, 35, 10, 40, 35, 10, true},  // above its crest
        {-40, 5, 10, -30, 5, 10, true},   // along the plain before it
        {-60, 1, 10, -30, 1, 10, true},   // a unit above the plain
        {0, 10, 0, 0, 10, 0, true},       // the same point, even inside the ridge: no sample
        {0, 10, 0, 0, 10, 0.4, false},    // inside the ridge, one sample
        {-95, 5, 10, 95, 5, 10, true},    // ten units apart across the edge, over the plain
        {95, 5, -30, -95, 5, -25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromX << "," << c.fromY << "," << c.fromZ << " to "
                                        << c.toX << "," << c.toY << "," << c.toZ);
        EXPECT_EQ(world().hasLineOfSight(c.fromX, c.fromY, c.fromZ, c.toX, c.toY, c.toZ), c.seen);
    }
}
