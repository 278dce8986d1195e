// Cockpit readouts and sensors: range and its tone, counters, clock, side sensors, lamp columns.
#include "engine/TzGLCamera.h"
#include "engine/TzGLColor.h"
#include "engine/TzGLVector3.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/cockpit/Hud.h"
#include "game/core/ModeController.h"
#include "game/terrain/Terrain.h"
#include "game/world/World.h"
#include "support/HudFixture.h"

#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>

#include <memory>
#include <string>

using namespace Tz::OpenGL;

namespace {

const float kMetresPerUnit = 250;

void expectColour(const CTzGLColor& colour, float r, float g, float b, const std::string& what)
{
    EXPECT_FLOAT_EQ(float(colour.r), r) << what;
    EXPECT_FLOAT_EQ(float(colour.g), g) << what;
    EXPECT_FLOAT_EQ(float(colour.b), b) << what;
    EXPECT_FLOAT_EQ(float(colour.a), 1) << what;
}

// The sound looping on the pilot range channel, or null when it is silent.
Mix_Chunk* rangeToneHeard(const CGame& game)
{
    return Mix_Playing(game.pilotRangeChannel) ? Mix_GetChunk(game.pilotRangeChannel) : nullptr;
}

}  // namespace

class HudRangeTest : public HudTest {
protected:
    // Pilots at these distances (metres) straight ahead of the craft at the origin.
    void pilotsAt(std::initializer_list<float> metres, bool rescued = false)
    {
        for (float m : metres)
            world().pilots.append(new CPilot{m / kMetresPerUnit, 0, 0, Uint8(rescued)});
    }
    CHud::Readout rangeRow()
    {
        CHud::Readout rows[CHud::kReadoutRows];
        hud().readouts(hud().nearestPilot(), rows);
        return rows[0];
    }
    // Brightest pixel of the range row's value, right of its label.
    Rgb rangeValuePixel()
    {
        Rgb best{0, 0, 0};
        for (int y = 87; y < 101; ++y)
            for (int x = 594; x < 660; ++x) {
                Rgb c = readPixel(x, y);
                if (c.r + c.g + c.b > best.r + best.g + best.b)
                    best = c;
            }
        return best;
    }
};

TEST_F(HudRangeTest, RangeRowAndToneFollowTheNearestUnrescuedPilot)
{
    state().blinkPhase = 0.5f;  // pulse 1: a flashing colour at its brightest
    CAssets& assets = *game().assets;
    struct Case {
        std::initializer_list<float> pilots;  // metres ahead
        const char* text;
        float r, g, b;
        int tone;
        Mix_Chunk* heard;
    };
    const Case cases[] = {
        {{}, "0000 m", 1, 0, 0, 0, nullptr},                      // none: flashing red
        {{10000}, "0000 m", 1, 0, 0, 0, nullptr},                 // out of range
        {{999.5f}, "0999 m", 0, 1, 0, 2, assets.sndPilotRangeShort},  // flashing green
        {{1999.5f}, "1999 m", 0, 1, 0, 2, assets.sndPilotRangeShort},
        {{2000}, "2000 m", 1, 1, 0, 1, assets.sndPilotRangeLong},
        {{5000, 9000}, "5000 m", 1, 1, 1, 0, nullptr},
        {{6000, 2500, 4000}, "2500 m", 1, 1, 0, 1, assets.sndPilotRangeLong},
    };
    for (const Case& c : cases) {
        const std::string what = c.text;
        world().clearEntities();
        pilotsAt({500, 1500}, true);  // rescued pilots are never ranged
        pilotsAt(c.pilots);
        const CHud::Readout row = rangeRow();
        EXPECT_STREQ(row.label, "R");
        EXPECT_EQ(row.value, c.text);
        expectColour(row.colour, c.r, c.g, c.b, what);
        EXPECT_EQ(CHud::pilotRangeTone(hud().nearestPilot(), Manual, false), c.tone) << what;

        drawCockpit();
        EXPECT_EQ(game().pilotRangeSound, c.tone) << what;
        EXPECT_EQ(rangeToneHeard(game()), c.heard) << what;
        const Rgb value = rangeValuePixel();
        EXPECT_EQ(value.r > 150, c.r > 0.5f) << what;
        EXPECT_EQ(value.g > 150, c.g > 0.5f) << what;
        EXPECT_EQ(value.b > 150, c.b > 0.5f) << what;
    }
}

TEST_F(HudRangeTest, ToneStartsOnlyWhenItsBandChangesAndOnlyInManualFlight)
{
    pilotsAt({1500});
    drawCockpit();
    ASSERT_EQ(rangeToneHeard(game()), game().assets->sndPilotRangeShort);

    // Silenced behind the cockpit's back: the same band does not start it again.
    Mix_HaltChannel(game().pilotRangeChannel);
    drawCockpit();
    EXPECT_EQ(rangeToneHeard(game()), nullptr);

    world().pilots.at(0)->x = 3000 / kMetresPerUnit;
    drawCockpit();
    EXPECT_EQ(rangeToneHeard(game()), game().assets->sndPilotRangeLong);

    struct Case { FlightState flightState; bool crashed; };
    for (const Case& c : {Case{Landing, false}, Case{Landed, false}, Case{Manual, true}}) {
        state().flightState = c.flightState;
        state().crashed = c.crashed;
        drawCockpit();
        EXPECT_EQ(rangeToneHeard(game()), nullptr) << c.flightState << (c.crashed ? " crashed" : "");
        EXPECT_EQ(game().pilotRangeSound, 0);
        EXPECT_EQ(rangeRow().value, "3000 m");  // the reading stays
        state().flightState = Manual;
        state().crashed = false;
        drawCockpit();
        EXPECT_EQ(rangeToneHeard(game()), game().assets->sndPilotRangeLong);
    }
}

TEST_F(HudTest, CounterRowsPrintAtLeastTheirDigitsInGreyAndDimWithThePower)
{
    for (int i = 0; i < 5; ++i)
        world().pilots.append(new CPilot{-50.0f + 10 * i, 0, 60, Uint8(i < 2)});
    state().pilotsRescued = 2;
    state().kills = 7;
    state().level = 999;
    state().powerLevel = 0.5f;
    state().sunAngle = degToRad(165.5f / 3);  // minute 165 of the sun's turn
    CHud::Readout rows[CHud::kReadoutRows];
    hud().readouts(hud().nearestPilot(), rows);

    const char* labels[] = {"E", "P", "L", "T"};
    const char* values[] = {"007", "02/05", "999", "07:45"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(rows[i + 1].label, labels[i]);
        EXPECT_EQ(rows[i + 1].value, values[i]) << labels[i];
        expectColour(rows[i + 1].colour, 0.25f, 0.25f, 0.25f, labels[i]);
    }
    state().level = 7;
    hud().readouts(hud().nearestPilot(), rows);
    EXPECT_EQ(rows[3].value, "07");
}

TEST(HudClock, RunsFromFiveThroughSeventeenFiftyNineThenFromMidnight)
{
    // One turn of the sun is 1080 minutes; the angle is given for the middle of a minute.
    struct Case { float minute; const char* text; };
    const Case cases[] = {
        {0.5f, "05:00"}, {165.5f, "07:45"}, {779.5f, "17:59"},
        {780.5f, "00:00"}, {1079.5f, "04:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHud::clockText(degToRad(c.minute / 3)), c.text) << c.minute;
}

TEST(HudSensors, ReportTheFirstGroundHigherThanTheCraftOnEachSide)
{
    // 200 x 200 samples, one per unit: flat at 0 up to x = 9, a wall 10 high from x = 10.
    std::unique_ptr<CTerrain> wall(
        makeTerrain(200, 200, 10, [](int c, int) { return c >= 110 ? 255 : 0; }));
    struct Case { float y; float left, right; };
    const Case cases[] = {
        {5, 1, 9.6f / 15},  // the wall rises past 5 units between x = 9.5 and 9.6
        {10, 1, 1},         // its top exactly at the craft's height is no obstacle
        {-0.5f, 0, 0},      // below the ground: hit at once on both sides
    };
    for (const Case& c : cases) {
        // Heading -z: the right axis is +x, towards the wall.
        CTzGLCamera camera;
        camera.position = CTzGLVector3(0, c.y, 0);
        EXPECT_NEAR(CHud::sensorReach(camera, *wall, -1), c.left, 1e-4) << c.y;
        EXPECT_NEAR(CHud::sensorReach(camera, *wall, 1), c.right, 1e-4) << c.y;
    }
}

TEST(HudLampColumns, FillFromTheBottomAsTheGroundNearsAndTheSpeedRises)
{
    // Lamps lit from the bottom, with none lit above the first dark one.
    auto litCount = [](bool (*lit)(float, int), float reading) {
        int count = 0;
        while (count < 10 && lit(reading, count))
            ++count;
        for (int k = count; k < 10; ++k)
            EXPECT_FALSE(lit(reading, k)) << "lamp " << k << " above a dark one, at " << reading;
        return count;
    };
    struct Case { float reading; int lit; };
    const Case clearances[] = {{6, 0}, {5.6f, 0}, {5.4f, 1}, {3, 5}, {1.01f, 9}, {0.99f, 10}, {-2, 10}};
    for (const Case& c : clearances)
        EXPECT_EQ(litCount(CHud::clearanceLampLit, c.reading), c.lit) << "clearance " << c.reading;
    const Case speeds[] = {{0, 0}, {0.001f, 1}, {0.11f, 5}, {0.2f, 8}, {0.23f, 10}, {-0.05f, 0}};
    for (const Case& c : speeds)
        EXPECT_EQ(litCount(CHud::speedLampLit, c.reading), c.lit) << "speed " << c.reading;
}
