// What the world's frames decide, asked without a window: colours of the day, wrap copies,
// lights, detail, fades, doors, banner, overlays and help lines.
#include "engine/TzGLVector3.h"
#include "game/core/Options.h"
#include "game/world/WorldView.h"

#include <gtest/gtest.h>

#include <SDL/SDL_keysym.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

using Tz::OpenGL::degToRad;

// Calls the functions that decide what a world frame shows with plain numbers and compares their
// answers with worked values. Most tests hold a local table of inputs and expected results and
// loop over it. The checks are EXPECT macros, so a bad row does not stop the rows after it. No
// state passes from one test to another, so they can run alone or in any order. The rows sit
// mostly on thresholds, so moving a limit in the tested code means moving the rows on both sides
// of it.
TEST(WorldViewTest, FogSunAndStarsFollowTheTimeOfDay)
{
    struct Case {
        float degrees;
        float fog[4], sun[4], stars;
    };
    // In each row the star opacity is one minus the fog's alpha: at 190 degrees the fog has 0.25
    // and the stars 0.75.
    const Case cases[] = {
        {55, {1, 0.5f, 0, 1}, {1, 1, 1, 1}, 0},                     // full day: no stars
        {190, {0.5f, 0.125f, 0, 0.25f}, {0.5f, 0.1f, 0.05f, 1}, 0.75f},  // halfway to night
        {20, {0.5f, 0.3f, 0.4f, 0.5f}, {0.5f, 0.1f, 0.4f, 1}, 0.5f},    // dawn
        {300, {0, 0, 0, 0}, {0, 0, 0, 1}, 1},                       // night
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // The table is in degrees for reading, while the function takes radians; the conversion
        // rounds, hence the tolerance in the checks below.
        const DayColours day = dayColoursAt(degToRad(c.degrees));
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(day.fog[i], c.fog[i], 1e-5f) << i;
            EXPECT_NEAR(day.sun[i], c.sun[i], 1e-5f) << i;
        }
        EXPECT_NEAR(day.starOpacity, c.stars, 1e-5f);
    }
}

TEST(WorldViewTest, WrapCopiesFollowTheCameraOutOfTheCentreAndTheWorldItselfComesLast)
{
    struct Case {
        double x, z, margin;
        std::vector<std::pair<double, double>> shifts;
    };
    // A shift is 200 along an axis, with the sign of the camera's coordinate, and is added only
    // when that coordinate lies strictly beyond the margin. With margin 30, x = 31 gives a copy at
    // +200 while z = 5 gives none; x = 30 gives none either. When both axes qualify, the corner
    // copy joins them, making four with the unshifted world.
    const Case cases[] = {
        {0, 0, 0, {{0, 0}}},                                          // on both centre lines
        {0, 50, 0, {{0, 200}, {0, 0}}},                               // x = 0: no x-shifted copy
        {0, -50, 0, {{0, -200}, {0, 0}}},
        {90, -90, 0, {{200, 0}, {0, -200}, {200, -200}, {0, 0}}},     // near a corner: four
        {-90, 90, 0, {{-200, 0}, {0, 200}, {-200, 200}, {0, 0}}},
        {-1, -1, 0, {{-200, 0}, {0, -200}, {-200, -200}, {0, 0}}},
        {1, 1, 0, {{200, 0}, {0, 200}, {200, 200}, {0, 0}}},
        {20, -25, 30, {{0, 0}}},                                       // well inside: one
        {30, -30, 30, {{0, 0}}},                                       // on the margin: one
        {31, 5, 30, {{200, 0}, {0, 0}}},
        {-95, -31, 30, {{-200, 0}, {0, -200}, {-200, -200}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z << " margin " << c.margin);
        // The caller owns the array, which must hold the largest possible result; only the first
        // count entries are read afterwards.
        WrapShift copies[kMaxWrapCopies];
        const int count = wrapCopies(c.x, c.z, c.margin, copies);
        std::vector<std::pair<double, double>> shifts;
        for (int i = 0; i < count; ++i)
            shifts.push_back({copies[i].x, copies[i].z});
        // Comparing whole vectors checks the order as well as the shifts: x copy, z copy, corner
        // copy, then the unshifted world.
        EXPECT_EQ(shifts, c.shifts);
    }
}

TEST(WorldViewTest, TurretDetailFallsWithDistanceMeasuredAcrossTheEdge)
{
    struct Case {
        double cameraX, turretX;
        int slices, stacks;
    };
    // Both limits are inclusive: 15 still gets 8 by 8 and 30 still gets 4 by 4. Across the edge
    // the distance is 200 less the plain difference, so -90 to 95 is 200 - 185 = 15 and keeps full
    // detail.
    const Case cases[] = {
        {0, 10, 8, 8},  {0, 15, 8, 8},   {0, 16, 4, 4},  {0, 30, 4, 4},  {0, 31, 4, 3},
        {99, -99, 8, 8},   // two units apart across the edge
        {-90, 95, 8, 8},   // fifteen across the edge
        {-50, 50, 4, 3},   // the far side either way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cameraX << " to " << c.turretX);
        // Both points share the same y and z, so the distance comes from x alone.
        const SphereDetail d = turretDetail(wrappedDistance(c.cameraX, 20, 0, c.turretX, 20, 0));
        EXPECT_EQ(d.slices, c.slices);
        EXPECT_EQ(d.stacks, c.stacks);
    }
}

TEST(WorldViewTest, OnlyTheLastGlowsGetTheLightsLeftAfterTheSun)
{
    EXPECT_EQ(litGlowCount(0, 8), 0);
    EXPECT_EQ(litGlowCount(3, 8), 3);
    EXPECT_EQ(litGlowCount(6, 8), 6);
    // Two of the lights are held back, so ten glows with eight lights leave 8 - 2 = 6 lit.
    EXPECT_EQ(litGlowCount(10, 8), 6);  // lights 2 to 7
    // With only two lights nothing is left for glows, and the count is 0.
    EXPECT_EQ(litGlowCount(10, 2), 0);
}

TEST(WorldViewTest, EnemiesAreBlackOnceDestroyedWhiteInTheViewGreenInTheImage)
{
    struct Case {
        int hitPoints;
        bool overlayPass;
        double r, g, b;
    };
    // Destroyed means zero or fewer hit points, and it is decided before the pass: 1 is still
    // white or green, while 0 and -100 are black in both.
    const Case cases[] = {{1000, false, 1, 1, 1}, {1, false, 1, 1, 1}, {0, false, 0, 0, 0},
                          {-100, false, 0, 0, 0}, {1000, true, 0, 1, 0}, {1, true, 0, 1, 0},
                          {0, true, 0, 0, 0},     {-100, true, 0, 0, 0}};
    for (const Case& c : cases) {
        const Tz::OpenGL::CTzGLColor colour = enemyColour(c.hitPoints, c.overlayPass);
        EXPECT_EQ(colour.r, c.r) << c.hitPoints << " " << c.overlayPass;
        EXPECT_EQ(colour.g, c.g) << c.hitPoints << " " << c.overlayPass;
        EXPECT_EQ(colour.b, c.b) << c.hitPoints << " " << c.overlayPass;
        EXPECT_EQ(colour.a, 1.0);
    }
}

TEST(WorldViewTest, ParticleFadesAreFractionsHeldWithinZeroAndOne)
{
    // Trail: brightest at the bolt (k = 16, alpha held at 1), fading to the tail.
    EXPECT_FLOAT_EQ(float(trailSpriteColour(0, 1, 0, 16).a), 1);
    EXPECT_FLOAT_EQ(float(trailSpriteColour(0, 1, 0, 12).a), 1);
    // Alpha is k / 12 capped at 1, so 6 gives 0.5, and 16 would give 1.33 without the cap.
    EXPECT_FLOAT_EQ(float(trailSpriteColour(0, 1, 0, 6).a), 0.5f);
    EXPECT_FLOAT_EQ(float(trailSpriteColour(0, 1, 0, 1).a), 1 / 12.0f);
    // Only alpha is capped. At k = 8 the red and green channels each gain 0.05 over the base
    // colour, which takes green to 1.05.
    EXPECT_FLOAT_EQ(float(trailSpriteColour(0, 1, 0, 8).r), 0.05f);
    EXPECT_FLOAT_EQ(float(trailSpriteColour(0, 1, 0, 8).g), 1.05f);

    EXPECT_FLOAT_EQ(beamAlpha(10), 1);
    EXPECT_FLOAT_EQ(beamAlpha(5), 0.5f);
    EXPECT_FLOAT_EQ(beamAlpha(1), 0.1f);
    // Beam alpha is the argument over 10, so 12 would pass 1 if it were not capped.
    EXPECT_FLOAT_EQ(beamAlpha(12), 1);

    EXPECT_FLOAT_EQ(sparkAlpha(100), 1);
    EXPECT_FLOAT_EQ(sparkAlpha(50), 0.5f);
    EXPECT_FLOAT_EQ(sparkAlpha(1), 0.01f);
    // Size shrinks in step with spark alpha: 50 / 100 of 10 is 5.
    EXPECT_FLOAT_EQ(sparkSize(50, 10), 5);
    EXPECT_FLOAT_EQ(sparkSize(25, 0.3f), 0.075f);
}

TEST(WorldViewTest, BeamHasFourSpritesPerUnitAndNoneUnderAQuarter)
{
    EXPECT_EQ(beamSpriteCount(25), 100);
    // The count is four times the length, rounded down: 1.3 gives 5.2, hence 5, and 0.2 gives 0.8,
    // hence none.
    EXPECT_EQ(beamSpriteCount(1.3), 5);
    EXPECT_EQ(beamSpriteCount(0.25), 1);
    EXPECT_EQ(beamSpriteCount(0.2), 0);
    EXPECT_EQ(beamSpriteCount(0), 0);
}

TEST(WorldViewTest, ViewJoltIsUpToTwiceTheShakeInHundredthSteps)
{
    // With no shake the draw does not matter: 145 hundredths times 0 is 0.
    EXPECT_EQ(joltAngle(12345, 0), 0);
    EXPECT_FLOAT_EQ(joltAngle(150, 2), degToRad(3));  // 1.5 x 2 degrees
    EXPECT_FLOAT_EQ(joltAngle(350, 2), degToRad(3));  // the draw is taken mod 200
    EXPECT_FLOAT_EQ(joltAngle(1, 10), degToRad(0.1f));
    // The largest remainder is 199, so the angle stays just short of twice the shake: 1.99 x 15 =
    // 29.85 degrees.
    EXPECT_FLOAT_EQ(joltAngle(199, 15), degToRad(29.85f));
}

TEST(WorldViewTest, DoorsSlideOpenFromStepEightyToTwoHundred)
{
    EXPECT_EQ(doorOpening(0), 0);
    EXPECT_EQ(doorOpening(80), 0);
    // Opening is (step - 80) / 120 held between 0 and 1, so step 81 is the first to move the doors
    // and step 140 gives 60 / 120.
    EXPECT_FLOAT_EQ(doorOpening(81), 1 / 120.0f);
    EXPECT_FLOAT_EQ(doorOpening(140), 0.5f);
    EXPECT_EQ(doorOpening(200), 1);
    EXPECT_EQ(doorOpening(1000), 1);
}

TEST(WorldViewTest, RunwayPulseRunsEveryTwentyLightsRedThenGreenFromStep340)
{
    struct Case {
        int light, ticks;
        double r, g;
    };
    // A light is bright when its number and the tick leave the same remainder by 20: light 45 at
    // tick 325 matches, both leaving 5. Other lights glow at 0.05 in the current colour. Light 19
    // shows the switch: bright red at 339, then dim green at 340, when the pulse has moved on to
    // light 20.
    const Case cases[] = {
        {5, 5, 1, 0},      {25, 5, 1, 0},   {45, 325, 1, 0},   {6, 5, 0.05, 0},
        {20, 0, 1, 0},     {19, 339, 1, 0}, {19, 340, 0, 0.05}, {20, 340, 0, 1},
        {40, 1000, 0, 1},
    };
    for (const Case& c : cases) {
        const Tz::OpenGL::CTzGLColor colour = runwayLightColour(c.light, c.ticks);
        EXPECT_FLOAT_EQ(float(colour.r), float(c.r)) << c.light << " at " << c.ticks;
        EXPECT_FLOAT_EQ(float(colour.g), float(c.g)) << c.light << " at " << c.ticks;
        EXPECT_EQ(colour.b, 0);
        EXPECT_EQ(colour.a, 1);
    }
}

TEST(WorldViewTest, ReturnFadeClearsFromStepFortyToStep160AndOnlyByDay)
{
    EXPECT_EQ(atmosphereFade(0), 1);
    EXPECT_EQ(atmosphereFade(40), 1);
    // Between the two steps the fade is (160 - step) / 120, here 60 / 120.
    EXPECT_FLOAT_EQ(atmosphereFade(100), 0.5f);
    EXPECT_EQ(atmosphereFade(160), 0);
    EXPECT_EQ(atmosphereFade(400), 0);  // held at 0, never negative

    EXPECT_FLOAT_EQ(atmosphereOpacity(100, degToRad(55)), 0.5f);  // day
    // The fade is multiplied by daylight: 0.5 x 0.25 = 0.125. That quarter matches the fog alpha
    // expected at 190 degrees in the first test.
    EXPECT_NEAR(atmosphereOpacity(100, degToRad(190)), 0.125f, 1e-6f);  // a quarter of daylight
    EXPECT_EQ(atmosphereOpacity(0, degToRad(300)), 0);  // night: nothing to fade
}

TEST(WorldViewTest, LevelNumberHasAtLeastTwoDigitsAndAnyIntFits)
{
    struct Case {
        int level;
        const char* text;
    };
    const Case cases[] = {{1, "01"},      {7, "07"},         {16, "16"},
                          {999, "999"},   {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const Case& c : cases) {
        // The longest text, INT_MIN, takes 11 characters and a terminator, so the buffer size must
        // be at least 12.
        char text[kLevelTextSize];
        formatLevelNumber(c.level, text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(WorldViewTest, HelpShowsOverThePauseMenuAndNeitherOutsidePlay)
{
    struct Case {
        GameMode mode;
        bool help, paused;
        WorldOverlay shown;
    };
    // Mode is checked first: outside Play neither flag shows anything. Within Play, help wins when
    // both flags are set.
    const Case cases[] = {
        {Play, false, false, WorldOverlay::None},  {Play, true, false, WorldOverlay::Help},
        {Play, false, true, WorldOverlay::Pause},  {Play, true, true, WorldOverlay::Help},
        {Launch, true, false, WorldOverlay::None}, {Launch, true, true, WorldOverlay::None},
        {Return, true, false, WorldOverlay::None}, {Return, false, true, WorldOverlay::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(overlayShown(c.mode, c.help, c.paused), c.shown)
            << c.mode << " help " << c.help << " paused " << c.paused;
}

TEST(WorldViewTest, HelpPitchLinesTellWhatTheKeysDoWithTheInversionAsSet)
{
    COptions plainOptions, invertedOptions;
    invertedOptions.invertY = true;
    // Each set of options fills its own array, so both results can be compared side by side.
    HelpLine plain[kHelpLineCount], inverted[kHelpLineCount];
    helpLines(plainOptions, plain);
    helpLines(invertedOptions, inverted);
    EXPECT_STREQ(plain[3].text, "Up or Numpad 8 - Pitch up");
    EXPECT_STREQ(plain[4].text, "Down or Numpad 2 - Pitch down");
    EXPECT_STREQ(inverted[3].text, "Up or Numpad 8 - Pitch down");
    EXPECT_STREQ(inverted[4].text, "Down or Numpad 2 - Pitch up");

    for (int i = 0; i < kHelpLineCount; ++i) {
        if (i != 3 && i != 4) {
            EXPECT_STREQ(plain[i].text, inverted[i].text) << i;
        }
    }
}

// Each line names the keys as bound, by their names, the keypad's second keys kept; a key
// bound in one place shows wherever its action is listed.
TEST(WorldViewTest, HelpNamesTheKeysAsBound)
{
    COptions options;
    HelpLine lines[kHelpLineCount];
    helpLines(options, lines);
    // Positions count from 0 and are the indexes used in the rebinding table below, so inserting a
    // line here shifts those too.
    const char* const designed[kHelpLineCount] = {
        "Flying Controls", "Left or Numpad 4 - Turn left", "Right or Numpad 6 - Turn right",
        "Up or Numpad 8 - Pitch up", "Down or Numpad 2 - Pitch down", "A - Increase throttle",
        "Z - Decrease throttle", "Space - Fire weapons", "L - Attempt landing",
        "B - Return to mothership", "O - Toggle visual overlay (night-vision)",
        "S - Toggle engines", "Landed Controls", "S - Toggle engines", "A - Toggle airlock",
        "L - Launch", "Press F1 to hide help!"};
    for (int i = 0; i < kHelpLineCount; ++i)
        EXPECT_STREQ(lines[i].text, designed[i]) << i;

    struct Case {
        KeyAction action;
        int key;
        std::vector<std::pair<int, const char*>> lines;  // index, text
    };
    // Landing and the engines are each listed twice, in flight and landed, so one rebinding must
    // change two lines. Rebinding Turn left replaces Left but keeps Numpad 4.
    const Case cases[] = {
        {KeyTurnLeft, SDLK_j, {{1, "J or Numpad 4 - Turn left"}}},
        {KeyFire, SDLK_RCTRL, {{7, "Right Ctrl - Fire weapons"}}},
        {KeyLanding, SDLK_PAGEDOWN, {{8, "Page Down - Attempt landing"}, {15, "Page Down - Launch"}}},
        {KeySystems, SDLK_KP_ENTER, {{11, "Numpad Enter - Toggle engines"},
                                     {13, "Numpad Enter - Toggle engines"}}},
        {KeyHelp, SDLK_h, {{16, "Press H to hide help!"}}},
        {KeyOverlay, SDLK_SEMICOLON, {{10, "; - Toggle visual overlay (night-vision)"}}},
    };
    for (const Case& c : cases) {
        // Fresh options for each case keep one rebinding from leaking into the next; the lines
        // array is reused because helpLines writes it again.
        COptions rebound;
        rebound.keys[c.action] = c.key;
        helpLines(rebound, lines);
        // Only the lines listed for the case are compared, so a change to another line would go
        // unnoticed here.
        for (const auto& [index, text] : c.lines)
            EXPECT_STREQ(lines[index].text, text);
    }
}
