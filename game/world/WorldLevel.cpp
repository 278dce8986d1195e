// The world's lists and pause menu, clearing, level population, explosions, line of sight.
#include "game/world/World.h"

#include "engine/TzGLFramebuffer.h"

#include <cstdlib>

#include "engine/Audio.h"
#include "engine/TzGLVector3.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/screens/Menu.h"
#include "game/screens/MenuPage.h"
#include "game/screens/SettingsPages.h"
#include "game/terrain/Terrain.h"
#include "game/world/WorldView.h"

using namespace Tz::OpenGL;

namespace {

const int kSaucerFirstDelay = 2000;  // steps after the world is emptied until the first saucer
const float kPausePageX = 200, kPausePageY = 400;  // overlay units, first item's text
// The sound, controls and keys pages stand where the pause page does.
const CSettingsPages::Placement kPauseSettingsPlacement = {kPausePageX, kPausePageY,
                                                           CMenuPage::AlignLeft, kPausePageY, 18};

// Population
const int kPlacementDraws = 256;           // places drawn for one turret or pilot at most
const float kTurretLowestShare = 0.5f;     // of the height scale: turrets stand on the upper half
const float kPilotHighestShare = 0.7f;     // of the height scale: pilots lie in the lower 70 %
const int kTurretHitPoints = 1000;
const int kDustMotes = 1000;               // with the dust option, whatever the level
const int kDustHeights = 30;               // motes float at whole heights 0 to 29, units
const float kDustSize = 5.0f;              // units

// Playfield
const float kPlayfieldHalf = kPlayfieldSize / 2;  // units: x and z run from -100 to 100

// Explosions
const int kSparkLife = 100;                // steps
const int kEnemySparks = 32;               // a saucer or turret blown up
const float kEnemySparkSize = 10.0f;
const float kGlowRaise = 1.0f;             // units above the blast
const float kGlowIntensityPerSize = 4.0f;  // the glow's intensity is this times the blast size
const float kGlowDecay = 0.25f;            // intensity per step: the glow lasts 16 x size steps

// Line of sight
const double kSightStep = 0.5;             // units between terrain samples
const double kSightRaise = 1.0;            // units: the line is aimed from this above the start

// One coordinate back into the playfield after a move of less than its size.
template <class T>
void wrapIntoPlayfield(T& v)
{
    if (v > kPlayfieldHalf)
        v -= kPlayfieldSize;
    else if (v < -kPlayfieldHalf)
        v += kPlayfieldSize;
}

// A whole-unit position on the playfield, -100 to 99, from one draw.
float drawPlayfieldCoordinate(CRandom& random) { return float(random.next() % 200 - 100); }

}  // namespace

CWorld::CWorld(CGame* game)
    : game(game), renderer(game->renderer), pauseMenu(new CMenu()), pauseSettings(nullptr),
      viewTarget(nullptr), viewScaled(false), pausePage(nullptr),
      saucerSpawnTimer(kSaucerFirstDelay), terrain(nullptr)
{
    pausePage = pauseMenu->addPage();
    pausePage->x = kPausePageX;
    pausePage->y = kPausePageY;
    pausePage->alignment = CMenuPage::AlignLeft;
    pausePage->addItem("Resume", CMenuItem::Action, PauseResume);
    pausePage->addItem("Restart level", CMenuItem::Action, PauseRestartLevel);
    pausePage->addItem("Return to title", CMenuItem::Action, PauseReturnToTitle);
    pauseSettings = new CSettingsPages(game, pauseMenu, pausePage, "Back", kPauseSettingsPlacement);
    pausePage->addItem("Sound", CMenuItem::Link, pauseSettings->soundPage->id);
    pausePage->addItem("Controls", CMenuItem::Link, pauseSettings->controlsPage->id);
}

CWorld::~CWorld()
{
    clearEntities();
    delete pauseSettings;
    delete pauseMenu;  // with its pages and items
    delete viewTarget;
}

void CWorld::clearEntities()
{
    projectiles.clear();
    beams.clear();
    sparks.clear();
    turrets.clear();
    saucers.clear();
    pilots.clear();
    glows.clear();
    dustMotes.clear();
    saucerSpawnTimer = kSaucerFirstDelay;
}

void CWorld::placeOnGround(float& x, float& y, float& z, bool high, float limit) const
{
    // Each draw takes x, then z. Draws stop at the first place within the limit; when none
    // of them is, the entity stands at the best place drawn (highest or lowest), so a
    // terrain on which nothing qualifies, such as one that failed to load and is 0
    // everywhere, still fills a level at once.
    bool found = false;
    for (int draw = 0; draw < kPlacementDraws && !found; ++draw) {
        const float drawnX = drawPlayfieldCoordinate(game->random);
        const float drawnZ = drawPlayfieldCoordinate(game->random);
        const float h = terrain->heightAt(drawnX, drawnZ);
        found = high ? h >= limit : h <= limit;
        if (draw == 0 || found || (high ? h > y : h < y)) {
            x = drawnX;
            y = h;
            z = drawnZ;
        }
    }
}

void CWorld::populateLevel(int level, bool dust)
{
    // Turrets: one fewer than the level number, on the upper half of the height range.
    for (int i = 0; i < level - 1; ++i) {
        CTurret* turret = new CTurret();
        placeOnGround(turret->x, turret->y, turret->z, true,
                      kTurretLowestShare * terrain->heightScale);
        turret->hitPoints = kTurretHitPoints;
        turret->cooldown = 0;
        turret->lockTicks = 0;
        turrets.append(turret);
    }

    // Pilots: 3 on level 1, one more every second level, in the lower 70 % of the range.
    for (int i = 0; i < level / 2 + 3; ++i) {
        CPilot* pilot = new CPilot();
        placeOnGround(pilot->x, pilot->y, pilot->z, false,
                      kPilotHighestShare * terrain->heightScale);
        pilot->rescued = 0;
        pilots.append(pilot);
    }

    // Dust: a fixed cloud, at heights unrelated to the ground.
    if (!dust)
        return;
    for (int i = 0; i < kDustMotes; ++i) {
        CDustMote* mote = new CDustMote();
        mote->x = drawPlayfieldCoordinate(game->random);
        mote->z = drawPlayfieldCoordinate(game->random);
        mote->y = float(game->random.next() % kDustHeights);
        mote->size = kDustSize;
        dustMotes.append(mote);
    }
}

void CWorld::spawnExplosion(float x, float y, float z, int sparkCount, float size)
{
    // Sparks fly up to 0.025 units per step sideways and up to 0.0999 upwards.
    for (int i = 0; i < sparkCount; ++i) {
        const int a = game->random.next();
        const int b = game->random.next();
        const int c = game->random.next();
        CSpark* spark = new CSpark();
        spark->x = x;
        spark->y = y;
        spark->z = z;
        spark->vx = (a % 500 - 250) / 10000.0f;
        spark->vy = (b % 1000) / 10000.0f;
        spark->vz = (c % 500 - 250) / 10000.0f;
        spark->size = size;
        spark->life = kSparkLife;
        sparks.append(spark);
    }

    CGlow* glow = new CGlow();
    glow->x = x;
    glow->y = y + kGlowRaise;
    glow->z = z;
    glow->red = glow->green = glow->blue = glow->alpha = 1.0f;
    glow->intensity = kGlowIntensityPerSize * size;
    glow->decay = kGlowDecay;
    glow->dead = 0;
    glows.append(glow);
}

void CWorld::explodeEnemy(float x, float y, float z)
{
    game->audio->playSound(game->assets->sndExplosion, game->volumeAt(x, y, z));
    spawnExplosion(x, y, z, kEnemySparks, kEnemySparkSize);
}

void CWorld::wrapCoordinate(float& v) { wrapIntoPlayfield(v); }

void CWorld::wrapCoordinate(double& v) { wrapIntoPlayfield(v); }

bool CWorld::hasLineOfSight(double fromX, double fromY, double fromZ, double toX, double toY,
                            double toZ) const
{
    // Towards the end's nearest copy: the walk may pass the playfield's edge, where the
    // ground repeats.
    toX = nearestCopy(fromX, toX);
    toZ = nearestCopy(fromZ, toZ);
    // The line is aimed from one unit above the start but walked from the start itself, so
    // a target straight ahead on level ground is seen over a gentle rise.
    const float distance = distance3D(float(fromX), float(fromY), float(fromZ), float(toX),
                                      float(toY), float(toZ));
    const float heading = headingTo(float(fromX), float(fromZ), float(toX), float(toZ));
    const float across = distance2D(float(fromX), float(fromZ), float(toX), float(toZ));
    const float pitch = headingTo(0.0f, float(fromY + kSightRaise), across, float(toY));

    double x = fromX, y = fromY, z = fromZ;
    for (double travelled = 0; travelled < distance; travelled += kSightStep) {
        advance3DDouble(x, y, z, heading, pitch, kSightStep);
        if (terrain->heightAt(float(x), float(z)) > y)
            return false;  // the ground rises above the line here
    }
    return true;
}
