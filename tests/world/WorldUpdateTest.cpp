// The world's step: help and pause, the launch and return sequences, bolts and hits, ground
// contact, the jolt and the play step's sounds.
#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>

#include <cmath>
#include <cstring>

#include "engine/TzGLCamera.h"
#include "engine/TzGLVector3.h"
#include "game/core/Assets.h"
#include "game/screens/Menu.h"
#include "game/terrain/Terrain.h"
#include "support/MixerProbe.h"
#include "support/TerrainFixture.h"
#include "support/WorldFixture.h"

using namespace Tz::OpenGL;

namespace {

const double kDegree = 3.14159265358979 / 180;

// What moves while the world runs: the sequences' count, the craft, one spark.
struct Progress {
    int cutsceneTicks;
    double x, y, z;
    float sparkY;
    bool operator==(const Progress& o) const
    {
        return cutsceneTicks == o.cutsceneTicks && x == o.x && y == o.y && z == o.z &&
               sparkY == o.sparkY;
    }
};

}  // namespace

class WorldUpdateTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        useTerrain(TestTerrain::flat(85));  // 10 units everywhere
    }

    // Into the mode; in Play the craft hovers in manual flight at (0, 50, 0). One spark rises
    // from (0, 20, 0), so a step of play shows.
    void enter(GameMode mode)
    {
        mc().setMode(mode);
        if (mode == Play)
            flyEmptyLevel(2, 0, 50, 0);
        world().sparks.append(new CSpark{0, 20, 0, 0, 0.05f, 0, 1, 100});
        mc().scoreTickPhase = 1;
    }

    Progress progress()
    {
        const CTzGLVector3& at = mc().camera->position;
        const CSpark* spark = world().sparks.at(0);
        return {mc().cutsceneTicks, at.x, at.y, at.z, spark ? spark->y : -1.0f};
    }

    // Opens the pause menu with Escape and chooses the item `downs` lines below the first.
    void choosePauseItem(int downs)
    {
        tapKey(SDLK_ESCAPE);
        gameStep();
        ASSERT_TRUE(mc().paused);
        world().pausePage->selected = 0;
        for (int i = 0; i < downs; ++i) {
            tapKey(SDLK_DOWN);
            gameStep();
        }
        tapKey(SDLK_RETURN);
        gameStep();
    }

    int engineVolume() { return Mix_Volume(game().engineChannel, -1); }
};

// Launch and Return run 100 steps in so that their counts and the craft move.
TEST_F(WorldUpdateTest, HelpFreezesEveryModeUntilF1AgainAndEscapeWaitsBehindIt)
{
    for (GameMode mode : {Launch, Play, Return}) {
        SCOPED_TRACE(mode);
        enter(mode);
        mc().cutsceneTicks = 400;
        mc().speed = 0.1f;
        gameStep();
        tapKey(SDLK_F1);
        gameStep();
        ASSERT_TRUE(mc().helpVisible);
        const Progress frozen = progress();

        gameStep(30);
        tapKey(SDLK_ESCAPE);
        gameStep();
        EXPECT_TRUE(progress() == frozen);
        EXPECT_FALSE(mc().paused);  // Escape is not read under the help

        tapKey(SDLK_F1);
        gameStep();
        EXPECT_FALSE(mc().helpVisible);
        EXPECT_FALSE(progress() == frozen);
        EXPECT_FALSE(mc().paused);
    }
}

TEST_F(WorldUpdateTest, EscapePausesOnlyInPlayAndResumesAtOnce)
{
    enter(Launch);
    tapKey(SDLK_ESCAPE);
    gameStep();
    EXPECT_FALSE(mc().paused);

    enter(Play);
    tapKey(SDLK_ESCAPE);
    gameStep();
    ASSERT_TRUE(mc().paused);
    EXPECT_EQ(world().pauseMenu->currentPage, world().pausePage);
    const Progress frozen = progress();
    gameStep(20);
    EXPECT_TRUE(progress() == frozen);

    // F1 over the pause menu shows the help, and hiding it returns to the menu.
    tapKey(SDLK_F1);
    gameStep();
    EXPECT_TRUE(mc().helpVisible);
    tapKey(SDLK_F1);
    gameStep();
    EXPECT_FALSE(mc().helpVisible);
    EXPECT_TRUE(mc().paused);

    tapKey(SDLK_ESCAPE);
    gameStep();
    EXPECT_FALSE(mc().paused);
    EXPECT_TRUE(progress() == frozen);  // the step that resumes moves nothing yet
    gameStep();
    EXPECT_FALSE(progress() == frozen);
}

TEST_F(WorldUpdateTest, PauseMenuResumesRestartsTheSameLevelOrLeavesForTheTitle)
{
    struct Case {
        int downs;
        GameMode mode;
    };
    const Case cases[] = {{0, Play}, {1, Launch}, {2, Title}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.downs);
        enter(Play);
        mc().level = 5;
        choosePauseItem(c.downs);
        EXPECT_EQ(mc().mode, c.mode);
        EXPECT_FALSE(mc().paused);
        EXPECT_EQ(mc().level, 5);
        if (c.mode == Launch) {  // the launch runs again into the same level
            EXPECT_EQ(mc().cutsceneTicks, 0);
            gameStep(775);
            EXPECT_EQ(mc().mode, Play);
            EXPECT_EQ(world().turrets.size(), 4);
        }
    }
}

// The launch waits 340 steps in the bay, accelerates down the 504-unit tunnel (159 steps)
// and drops 2 units a step until below -550 (276 steps).
TEST_F(WorldUpdateTest, LaunchSequenceDropsIntoTheAtmosphereOfTheSameLevelAfter775Steps)
{
    mc().level = 5;
    enter(Launch);
    for (int step = 1; step < 775; ++step) {
        if (step == 80)
            silenceAll();
        gameStep();
        ASSERT_EQ(mc().mode, Launch) << step;
        if (step == 80) {
            EXPECT_EQ(channelsPlaying(game().assets->sndLaunchDoorsOpen), 1);
        }
        if (step == 340) {
            EXPECT_EQ(mc().camera->position.x, 4.0);
            EXPECT_EQ(mc().speed, 0.0f);
        }
        if (step == 499) {
            EXPECT_GT(mc().camera->position.x, -510.0);
        }
    }
    gameStep();
    ASSERT_EQ(mc().mode, Play);
    EXPECT_EQ(mc().flightState, Entering);
    EXPECT_STREQ(mc().statusText, "Entering Veldraxis Atmosphere");
    EXPECT_EQ(mc().speed, 0.8f);
    EXPECT_NEAR(mc().pitch(), -30 * kDegree, 1e-5);
    EXPECT_NEAR(mc().camera->position.y, 150 - 0.4, 1e-5);  // already moved 0.8 forward
    EXPECT_EQ(world().turrets.size(), 4);
    EXPECT_EQ(world().pilots.size(), 5);
}

TEST_F(WorldUpdateTest, ReturnSequenceTurnsRoundAndOpensTheNextLevelScreenUpToLevel16)
{
    struct Case {
        int level, next;
    };
    const Case cases[] = {{1, 2}, {15, 16}, {16, 16}, {999, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        mc().level = c.level;
        enter(Return);
        int steps = 0;
        while (mc().mode == Return && steps < 5000) {
            gameStep();
            ++steps;
            if (steps == 340) {
                EXPECT_EQ(mc().camera->position.x, -1000.0);  // still waiting
            }
        }
        EXPECT_EQ(mc().mode, Loading);
        EXPECT_EQ(mc().level, c.next);
        EXPECT_GT(steps, 340 + 180);
    }
}

// A bolt 0.5 units from a saucer and 0.64 from a turret: one step strikes both, and the bolt
// explodes once.
TEST_F(WorldUpdateTest, OneBoltStrikesASaucerAndATurretInTheSameStepWithOneImpact)
{
    struct Case {
        int hitPoints, kills, score, sparks, glows;
        float shake;
    };
    const Case cases[] = {
        {1000, 0, 0, 16, 1, 0},        // both damaged
        {100, 2, 350, 80, 3, 13.5f},   // both destroyed: 32 + 32 + 16 sparks, jolt capped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitPoints);
        enter(Play);
        world().sparks.clear();
        mc().score = 0;
        CTurret& turret = addTurret(10, 0, c.hitPoints);
        addSaucer(10, 10.5f, 0, c.hitPoints);
        addBolt(9.5f, 10.5f, 0, 0, 0);
        silenceAll();
        worldStep();

        EXPECT_EQ(world().projectiles.size(), 0);
        EXPECT_EQ(world().sparks.size(), c.sparks);
        EXPECT_EQ(world().glows.size(), c.glows);  // the bolt's own glow went with it
        EXPECT_EQ(turret.hitPoints, c.hitPoints - 100);
        EXPECT_EQ(world().turrets.size(), 1);  // a wreck stays
        if (c.kills == 0)
            EXPECT_EQ(world().saucers.at(0)->hitPoints, 900);
        else
            EXPECT_EQ(world().saucers.size(), 0);
        EXPECT_EQ(mc().kills, c.kills);
        EXPECT_EQ(mc().score, c.score);
        EXPECT_FLOAT_EQ(mc().shake, c.shake);
        EXPECT_EQ(channelsPlaying(game().assets->sndExplosion), c.kills);
    }
}

TEST_F(WorldUpdateTest, BoltsFlyOnExpireQuietlyOrExplodeOnTheGround)
{
    struct Case {
        const char* what;
        float x, y, pitch;
        int life;
        int bolts, sparks;
    };
    const Case cases[] = {
        {"flies on", 0, 15, 0, 100, 1, 0},
        {"life ends", 0, 15, 0, 1, 0, 0},
        {"into the ground", 0, 10.5f, -1.0f, 100, 0, 16},
        {"enemies are only the craft's targets", 9.5f, 10.5f, 0, 100, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter(Play);
        world().sparks.clear();
        CProjectile& bolt = addBolt(c.x, c.y, 0, 0, c.pitch, c.life);
        if (c.x != 0) {
            bolt.fromPlayer = 0;
            addTurret(10, 0);
            addSaucer(10, 10.5f, 0);
        }
        worldStep();
        ASSERT_EQ(world().projectiles.size(), c.bolts);
        EXPECT_EQ(world().sparks.size(), c.sparks);
        EXPECT_EQ(world().glows.size(), c.bolts + (c.sparks ? 1 : 0));
        if (c.bolts) {  // its glow travels with it
            EXPECT_FLOAT_EQ(bolt.x, c.x + 0.9f);
            EXPECT_EQ(bolt.glow->x, bolt.x);
            EXPECT_EQ(bolt.life, c.life - 1);
        }
    }
}

TEST_F(WorldUpdateTest, BoltsAndTheCraftWrapAroundThePlayfield)
{
    enter(Play);
    mc().camera->position = CTzGLVector3(100.5, 50, -100.25);
    CProjectile& east = addBolt(99.5f, 20, 0, 0, 0);
    CProjectile& north = addBolt(0, 20, -99.5f, -0.5f * 3.14159265f, 0);
    worldStep();
    EXPECT_FLOAT_EQ(east.x, -99.6f);  // 99.5 + 0.9, back in from -100
    EXPECT_FLOAT_EQ(north.z, 99.6f);  // -99.5 - 0.9, back in from +100
    EXPECT_EQ(mc().camera->position.x, -99.5);
    EXPECT_EQ(mc().camera->position.z, 99.75);
}

TEST_F(WorldUpdateTest, SparksFallUnderGravityAndGoWhenSpentOrSunk)
{
    struct Case {
        float y, vy;
        int life;
        bool stays;
    };
    const Case cases[] = {
        {12, 0.05f, 100, true},
        {12, 0.05f, 1, false},
        {9.52f, 0, 100, true},   // 0.48 below the ground
        {9.49f, 0, 100, false},  // more than 0.5 below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        enter(Play);
        world().sparks.clear();
        world().sparks.append(new CSpark{1, c.y, 2, 0.01f, c.vy, -0.02f, 1, c.life});
        worldStep();
        ASSERT_EQ(world().sparks.size(), c.stays ? 1 : 0);
        if (!c.stays)
            continue;
        const CSpark& s = *world().sparks.at(0);
        EXPECT_FLOAT_EQ(s.x, 1.01f);
        EXPECT_FLOAT_EQ(s.y, c.y + c.vy);
        EXPECT_FLOAT_EQ(s.z, 1.98f);
        EXPECT_FLOAT_EQ(s.vy, c.vy - 0.0012f);
        EXPECT_EQ(s.life, c.life - 1);
    }
}

// A beam's two glows are marked dead as it goes and leave one step later; an explosion's
// glow fades out by itself after 16 x size steps.
TEST_F(WorldUpdateTest, BeamsLastTenStepsAndGlowsLeaveWhenDeadOrFaded)
{
    enter(Play);
    world().sparks.clear();
    CGlow* start = new CGlow{0, 0, 0, 0, 1, 0, 1, 5, 0, 0};
    CGlow* end = new CGlow{0, 0, 0, 0, 1, 0, 1, 5, 0, 0};
    world().glows.append(start);
    world().glows.append(end);
    world().beams.append(new CBeam{0, 0, 0, 1, 1, 1, 0, 1, 0, 1, 10, 1, start, end});
    world().spawnExplosion(0, 30, 0, 0, 0.3f);  // intensity 1.2, fading 0.25 a step

    worldStep(4);
    EXPECT_EQ(world().glows.size(), 3);
    worldStep();
    EXPECT_EQ(world().glows.size(), 2);  // 1.2 - 5 x 0.25 is below 0.01
    worldStep(5);
    EXPECT_EQ(world().beams.size(), 0);
    ASSERT_EQ(world().glows.size(), 2);
    EXPECT_TRUE(start->dead && end->dead);
    worldStep();
    EXPECT_EQ(world().glows.size(), 0);
}

TEST_F(WorldUpdateTest, JoltIsCappedAtFifteenAndDiesAwayWithinNinetyTwoSteps)
{
    enter(Play);
    mc().shake = 100;
    worldStep();
    EXPECT_FLOAT_EQ(mc().shake, 13.5f);
    int steps = 1;
    while (mc().shake != 0 && steps < 200) {
        worldStep();
        ++steps;
        EXPECT_LE(mc().shake, 15.0f);
    }
    EXPECT_GT(steps, 85);
    EXPECT_LE(steps, 92);
}

// On ground 10 units high, the craft dips to 9.
TEST_F(WorldUpdateTest, BumpCostsEnergyBySpeedAndAContactWithoutEnergyCrashes)
{
    struct Case {
        int energy;
        float speed;
        int energyAfter;
    };
    const Case cases[] = {{5000, 0.2f, 0}, {5000, 0.025f, 4375}, {100, 0.25f, -6150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        enter(Play);
        world().sparks.clear();
        mc().energy = c.energy;
        mc().speed = c.speed;
        mc().camera->position.y = 9;
        worldStep();
        EXPECT_EQ(mc().energy, c.energyAfter);
        EXPECT_EQ(mc().camera->position.y, 10.5);
        EXPECT_EQ(mc().speed, c.speed);
        EXPECT_FLOAT_EQ(mc().shake, 4.5f);
        EXPECT_FALSE(mc().crashed);
        EXPECT_EQ(world().sparks.size(), 0);
        if (c.energyAfter > 0)
            continue;

        // The next contact is the crash.
        mc().camera->rotate(0.4, 0.3, 0.2);
        mc().camera->position.y = 9;
        silenceAll();
        worldStep();
        EXPECT_TRUE(mc().crashed);
        EXPECT_EQ(mc().energy, 0);
        EXPECT_EQ(mc().speed, 0.0f);
        EXPECT_FALSE(mc().systemsOn);
        EXPECT_EQ(mc().powerLevel, 0.0f);
        EXPECT_EQ(mc().camera->position.y, 10.5);
        EXPECT_EQ(mc().camera->forward[2], -1.0f);  // level, facing -z
        EXPECT_EQ(mc().camera->up[1], 1.0f);
        EXPECT_STREQ(mc().warningText, "Crashed");
        // The status line tells the way on: the pause menu.
        EXPECT_STREQ(mc().statusText, "Escape: restart level or return to title");
        EXPECT_EQ(channelsPlaying(game().assets->sndMessage), 1);
        EXPECT_EQ(world().sparks.size(), 128);
        EXPECT_EQ(channelsPlaying(game().assets->sndExplosion), 1);

        // Crashed, the craft stays where it lies.
        mc().camera->position.y = 9;
        silenceAll();
        worldStep();
        EXPECT_EQ(mc().camera->position.y, 9.0);
        EXPECT_EQ(channelsPlaying(game().assets->sndExplosion), 0);
    }
}

// Each bump turns the craft by a random -2.5 to 2.45 degrees about each axis; the turn
// about the vertical shows as the change of heading.
TEST_F(WorldUpdateTest, BumpTurnsTheCraftByFractionsOfADegree)
{
    enter(Play);
    int fractional = 0;
    for (int i = 0; i < 20; ++i) {
        *mc().camera = CTzGLCamera();
        mc().camera->rotate(degToRad(-90), 0, 0);  // heading 0: a turn either way stays in range
        mc().camera->position = CTzGLVector3(0, 9, 0);
        const float before = mc().heading();
        worldStep();
        const double turn = (mc().heading() - before) / kDegree;
        EXPECT_LE(std::fabs(turn), 2.5 + 1e-4);
        const double tenths = std::fabs(turn) * 20;  // whole twentieths of a degree
        EXPECT_NEAR(tenths, std::round(tenths), 1e-2);
        if (std::fabs(turn - std::round(turn)) > 0.01)
            ++fractional;
    }
    EXPECT_GT(fractional, 0);
}

TEST_F(WorldUpdateTest, SaucerHumIsFullWithinTenUnitsAndSilentFromSixty)
{
    struct Case {
        float distance;  // horizontal; 0: no saucer
        int mixer;       // 0..128
    };
    const Case cases[] = {{0, 0}, {5, 128}, {10, 128}, {35, 64}, {60, 0}, {70, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        enter(Play);
        if (c.distance != 0) {
            addSaucer(c.distance, 50, 0);
            addSaucer(c.distance + 3, 60, 0);  // only the nearest counts
        }
        worldStep();
        EXPECT_EQ(Mix_Volume(game().saucerChannel, -1), c.mixer);
    }
}

TEST_F(WorldUpdateTest, EngineRisesWithSpeedWhileTheSystemsAreOn)
{
    struct Case {
        bool systemsOn;
        float speed;
        int mixer;  // 0..128
    };
    const Case cases[] = {{false, 0.2f, 0}, {true, 0.1f, 25}, {true, 0.25f, 64}, {true, 0.26f, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        enter(Play);
        mc().systemsOn = c.systemsOn;
        mc().speed = c.speed;
        worldStep();
        EXPECT_EQ(engineVolume(), c.mixer);
        EXPECT_EQ(Mix_Volume(game().ambientChannel, -1), 64);
    }
}

TEST_F(WorldUpdateTest, ScoreGainsAPointEachSecondOfManualFlightUntilACrash)
{
    struct Case {
        int phase;
        FlightState state;
        bool crashed;
        int points;
    };
    const Case cases[] = {
        {0, Manual, false, 1}, {1, Manual, false, 0}, {0, Landed, false, 0}, {0, Manual, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase * 100 + c.state * 10 + c.crashed);
        enter(Play);
        mc().scoreTickPhase = c.phase;
        mc().flightState = c.state;
        mc().crashed = c.crashed;
        const int before = mc().score;
        worldStep();
        EXPECT_EQ(mc().score - before, c.points);
    }
}
