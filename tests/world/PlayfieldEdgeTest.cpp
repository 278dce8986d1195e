// Across the playfield's edge: each scene is laid out around the origin and played in
// mid-field, then carried to every edge and corner so that the edge runs through it, where
// the picture shows it just as close. Walking, boarding, the range readout, its tone and the
// map, bolts, turrets and saucers must come out as in mid-field, within a step.
#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/TzGLCamera.h"
#include "game/core/Game.h"
#include "game/cockpit/Hud.h"
#include "game/core/ModeController.h"
#include "game/world/World.h"
#include "support/FlightFixture.h"
#include "support/HudFixture.h"
#include "support/TerrainFixture.h"
#include "support/WorldFixture.h"

using namespace Tz::OpenGL;

namespace {

// Where a scene laid out around the origin is carried: by 100 the scene's axis lands on the
// playfield's edge, so what lies on one side of it ends up on the far side of the field.
struct Shift {
    const char* name;
    double x, z;
};
const Shift kShifts[] = {
    {"mid-field", 0, 0},  // first: the outcome every other place must match
    {"east edge", 100, 0},           {"west edge", -100, 0},
    {"north edge", 0, 100},          {"south edge", 0, -100},
    {"north-east corner", 100, 100}, {"north-west corner", -100, 100},
    {"south-east corner", 100, -100}, {"south-west corner", -100, -100},
};

// A scene coordinate carried by the shift and put back into the playfield, -100 to 100.
float placed(double v, double shift)
{
    double p = v + shift;
    if (p > 100)
        p -= 200;
    else if (p < -100)
        p += 200;
    return float(p);
}

}  // namespace

// A pilot about 115 m from the landed craft, on the far side of the edge, walks over to the
// open door and boards: rescued in the same step as in mid-field.
TEST_F(FlightTest, PilotAcrossTheEdgeWalksOverAndBoardsAsInMidField)
{
    const int kGiveUp = 400;  // steps; mid-field takes about 135
    int midField = 0;
    for (const Shift& s : kShifts) {
        SCOPED_TRACE(s.name);
        startFlight();
        land(false);
        state().camera->position =
            CTzGLVector3(placed(-0.1, s.x), ground() + 0.49, placed(-0.1, s.z));
        state().airlockOpen = true;
        CPilot* pilot = addPilot(placed(0.25, s.x), placed(0.2, s.z));
        int steps = 0;
        while (!pilot->rescued && steps < kGiveUp) {
            step();
            ++steps;
        }
        EXPECT_TRUE(pilot->rescued);
        // Walking on past the craft's door, over the edge, the pilot re-entered the field.
        EXPECT_TRUE(pilot->x >= -100 && pilot->x <= 100) << pilot->x;
        EXPECT_TRUE(pilot->z >= -100 && pilot->z <= 100) << pilot->z;
        if (&s == &kShifts[0])
            midField = steps;
        EXPECT_NEAR(steps, midField, 1);
    }
}

// A pilot five units (1250 m) off: the range row, its tone and the map marker read as in
// mid-field.
TEST_F(HudTest, RangeReadoutToneAndMapMarkerMeasureAcrossTheEdgeAsInMidField)
{
    struct Outcome {
        CHud::PilotRange range;
        int tone;
        std::string text;
        bool marked;
        float mapX, mapY;
    };
    std::vector<Outcome> outcomes;
    for (const Shift& s : kShifts) {
        SCOPED_TRACE(s.name);
        world().clearEntities();
        const float craftX = placed(-0.1, s.x), craftZ = placed(-0.1, s.z);
        placeCraft(craftX, 40, craftZ, 30);
        CPilot* pilot = new CPilot{placed(3.9, s.x), 0, placed(2.9, s.z), 0};
        world().pilots.append(pilot);

        Outcome o;
        o.range = hud().nearestPilot();
        o.tone = CHud::pilotRangeTone(o.range, Manual, false);
        CHud::Readout rows[CHud::kReadoutRows];
        hud().readouts(o.range, rows);
        o.text = rows[0].value;
        o.marked = CHud::mapMarker(craftX, craftZ, state().heading(), pilot->x, pilot->z,
                                   hud().mapScale(), o.mapX, o.mapY);
        outcomes.push_back(o);

        const Outcome& mid = outcomes[0];
        ASSERT_TRUE(mid.range.found);
        ASSERT_TRUE(mid.marked);
        EXPECT_EQ(o.range.found, mid.range.found);
        EXPECT_NEAR(o.range.metres, mid.range.metres, 0.01);
        EXPECT_EQ(o.tone, mid.tone);
        EXPECT_EQ(o.text, mid.text);
        EXPECT_EQ(o.marked, mid.marked);
        EXPECT_NEAR(o.mapX, mid.mapX, 1e-3);
        EXPECT_NEAR(o.mapY, mid.mapY, 1e-3);
    }
}

class PlayfieldEdgeTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        useTerrain(TestTerrain::flat(85));  // 10 units everywhere
    }
};

// A bolt flying +x grazes its target: only its third position is within reach (1.8 units),
// and there the bolt is still on the near side of the edge and the target on the far side.
TEST_F(PlayfieldEdgeTest, BoltAcrossTheEdgeStrikesATurretAndASaucerAsInMidField)
{
    struct Case {
        const char* target;
        float lateral;  // units in z between the bolt's line and the target
    };
    // Half a unit below the bolt, the turret's base needs a closer line for the same reach.
    const Case cases[] = {{"turret", 1.65f}, {"saucer", 1.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        int midField = 0;
        for (const Shift& s : kShifts) {
            SCOPED_TRACE(s.name);
            flyEmptyLevel(2, placed(-60, s.x), 50, placed(-60, s.z));  // far from it all
            const float x = placed(0.2, s.x), z = placed(-0.3 + c.lateral, s.z);
            int* hitPoints = nullptr;
            if (std::string(c.target) == "turret") {
                hitPoints = &addTurret(x, z).hitPoints;
            } else {
                CSaucer& saucer = addSaucer(x, 10.5f, z);
                saucer.steerTimer = 100;  // holds still: keeps its course of no speed
                hitPoints = &saucer.hitPoints;
            }
            addBolt(placed(-2.8, s.x), 10.5f, placed(-0.3, s.z), 0, 0);
            int struck = 0;
            for (int step = 1; step <= 6 && struck == 0; ++step) {
                worldStep();
                if (*hitPoints < 1000)
                    struck = step;
            }
            if (&s == &kShifts[0]) {
                midField = struck;
                ASSERT_EQ(midField, 3);
            }
            EXPECT_EQ(*hitPoints, 900);
            EXPECT_NEAR(struck, midField, 1);
            EXPECT_EQ(world().projectiles.size(), 0);
        }
    }
}

// The craft 20 units from a locked turret across the edge: the lock counts on, the turret
// fires the short way round, its beam ending past the edge at the craft's copy, and hits.
TEST_F(PlayfieldEdgeTest, TurretAcrossTheEdgeLocksAimsAndFiresAsInMidField)
{
    std::vector<double> midBeam;
    for (const Shift& s : kShifts) {
        SCOPED_TRACE(s.name);
        flyEmptyLevel(2, placed(-11.7, s.x), 26, placed(-0.5, s.z));
        mc().energy = 5000;
        CTurret& turret = addTurret(placed(0.3, s.x), placed(0.4, s.z));
        turret.lockTicks = 600;  // locked: the aim is true
        world().updateTurrets();
        EXPECT_EQ(turret.lockTicks, 601);
        ASSERT_EQ(world().beams.size(), 1);
        const CBeam& b = *world().beams.at(0);
        const std::vector<double> beam = {b.endX - b.startX, b.endY - b.startY,
                                          b.endZ - b.startZ};
        if (&s == &kShifts[0])
            midBeam = beam;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(beam[axis], midBeam[axis], 1e-3) << "axis " << axis;
        EXPECT_EQ(mc().energy, 4800);  // hit
    }
}

// A saucer 1.5 units off rams the craft; one 19 units off chases it and one 54 units off
// wanders towards it, each the short way round; the hum is as loud as in mid-field.
TEST_F(PlayfieldEdgeTest, SaucerAcrossTheEdgeRamsChasesWandersAndHumsAsInMidField)
{
    struct Case {
        const char* name;
        float x, y, z;  // the saucer, with the craft at (-0.5, 50, -0.5)
        bool rams;
    };
    const Case cases[] = {
        {"rams", 0.5f, 50.5f, 0.5f, true},
        {"chases", 14.5f, 45, 11.5f, false},
        {"wanders", 40, 45, 36, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float midVelocity[3] = {0, 0, 0};
        int midHum = 0;
        for (const Shift& s : kShifts) {
            SCOPED_TRACE(s.name);
            flyEmptyLevel(5, placed(-0.5, s.x), 50, placed(-0.5, s.z));
            mc().energy = 5000;
            addSaucer(placed(c.x, s.x), c.y, placed(c.z, s.z));
            game().random.reseed(11);  // the same wander draws in every place
            worldStep();
            const int hum = Mix_Volume(game().saucerChannel, -1);
            if (&s == &kShifts[0]) {
                midHum = hum;
                ASSERT_GT(midHum, 0);
            }
            EXPECT_EQ(hum, midHum);
            if (c.rams) {
                EXPECT_EQ(world().saucers.size(), 0);
                EXPECT_EQ(mc().energy, 2500);
                continue;
            }
            ASSERT_EQ(world().saucers.size(), 1);
            const CSaucer& saucer = *world().saucers.at(0);
            const float velocity[3] = {saucer.vx, saucer.vy, saucer.vz};
            for (int axis = 0; axis < 3; ++axis) {
                if (&s == &kShifts[0])
                    midVelocity[axis] = velocity[axis];
                EXPECT_NEAR(velocity[axis], midVelocity[axis], 1e-4) << "axis " << axis;
            }
        }
    }
}
