// The game state's checksum, field by field.
#include "game/core/GameChecksum.h"

#include <cstring>

#include "engine/TzGLCamera.h"
#include "game/cockpit/Hud.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/craft/Ship.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/Menu.h"
#include "game/screens/MenuItem.h"
#include "game/screens/MenuPage.h"
#include "game/screens/TitleMenu.h"
#include "game/world/World.h"

using Tz::OpenGL::CTzGLCamera;

// Boils a running game down to one 32-bit number by feeding its values, in a fixed order, through
// a single 64-bit hash. gameChecksum creates the hash and hands it by reference to the add
// functions for the mode controller, the menus and the world, then folds the result with value().
// Each overload of add ends here, where a byte is xored in before the multiplication, which wraps
// modulo 2^64. Order therefore counts as much as content: adding, dropping or moving a field
// changes the checksum, and sums recorded earlier no longer match.
void CStateHash::addBytes(const void* bytes, std::size_t count)
{
    const unsigned char* byte = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i) {
        hash ^= byte[i];
        hash *= 1099511628211ull;
    }
}

// Callers widen enums, ints and flags to 64 bits themselves: a plain int would be ambiguous
// between the overloads, and the cast keeps each at eight bytes.
void CStateHash::add(std::int64_t value) { addBytes(&value, sizeof value); }

// Bits decide, not comparison: 0.0f and -0.0f are equal as numbers but hash differently.
void CStateHash::add(float value) { addBytes(&value, sizeof value); }

void CStateHash::add(double value) { addBytes(&value, sizeof value); }

void CStateHash::add(const std::string& text)
{
    // The length goes first so that neighbouring texts cannot run together: "ab" then "c" would
    // otherwise feed the same bytes as "a" then "bc".
    add(std::int64_t(text.size()));
    addBytes(text.data(), text.size());
}

namespace {

// Visits in index order, which makes the order part of the checksum: the same entities at swapped
// places give another sum.
template <class T, class Visit>
void each(const CPtrArray<T>& list, Visit visit)
{
    for (int i = 0; i < list.size(); ++i)
        visit(list.at(i));
}

void addCamera(CStateHash& hash, const CTzGLCamera& camera)
{
    hash.add(camera.position.x);
    hash.add(camera.position.y);
    hash.add(camera.position.z);
    for (int i = 0; i < 3; ++i) {
        hash.add(camera.right[i]);
        hash.add(camera.up[i]);
        hash.add(camera.forward[i]);
    }
}

void addModeController(CStateHash& hash, const CModeController& mc)
{
    hash.add(std::int64_t(mc.mode));
    hash.add(std::int64_t(mc.flightState));
    hash.add(std::int64_t(mc.score));
    hash.add(std::int64_t(mc.energy));
    hash.add(std::int64_t(mc.level));
    hash.add(std::int64_t(mc.kills));
    hash.add(std::int64_t(mc.pilotsRescued));
    // Follows the pointer to the camera's values; the address itself may differ from run to run
    // and must stay out.
    addCamera(hash, *mc.camera);
    // These go in uncast to keep their fractions: a blinkPhase of 0.05 cast like the counters
    // above would become 0.
    hash.add(mc.speed);
    hash.add(mc.shake);
    hash.add(mc.blinkPhase);
    hash.add(mc.sunAngle);
    hash.add(mc.weaponHeat);
    hash.add(mc.mapMarkerSize);
    hash.add(mc.powerLevel);
    hash.add(std::int64_t(mc.scoreTickPhase));
    hash.add(std::int64_t(mc.cutsceneTicks));
    hash.add(std::int64_t(mc.gunCooldown));
    hash.add(std::int64_t(mc.knockTimer));
    hash.add(std::int64_t(mc.knocksLeft));
    hash.add(std::int64_t(mc.boardingTimer));
    hash.add(std::int64_t(mc.footstepsLeft));
    // A braced list needs one element type, so only bools can join this one.
    for (bool flag : {mc.mouseGrabbed, mc.fireHeld, mc.visualOverlay, mc.paused, mc.helpVisible,
                      mc.systemsOn, mc.airlockOpen, mc.crashed, mc.boarding})
        hash.add(std::int64_t(flag));
    // The conversion stops at the first null character. clearMessages resets only that first
    // character, so hashing the whole array would count leftovers of an older message.
    hash.add(std::string(mc.statusText));
    hash.add(std::string(mc.warningText));
}

// What a menu's page says and which line is chosen; not where it is drawn, which may follow
// the window's shape.
void addMenu(CStateHash& hash, const CMenu& menu)
{
    const CMenuPage* page = menu.currentPage;
    // Without a current page -1 stands in for the selection, and the loop below tests page first,
    // so it adds no texts.
    hash.add(std::int64_t(page ? page->selected : -1));
    for (int i = 0; page && i < page->itemCount(); ++i)
        hash.add(std::string(page->item(i)->text));
}

void addWorld(CStateHash& hash, const CWorld& world)
{
    hash.add(std::int64_t(world.saucerSpawnTimer));
    // Each list's size precedes its elements, marking where one list ends and the next begins; an
    // empty list still adds a 0.
    hash.add(std::int64_t(world.projectiles.size()));
    each(world.projectiles, [&](const CProjectile* p) {
        for (float value : {p->x, p->y, p->z, p->heading, p->pitch, p->speed, p->spriteSize})
            hash.add(value);
        hash.add(std::int64_t(p->damage));
        hash.add(std::int64_t(p->life));
        hash.add(std::int64_t(p->fromPlayer));
    });
    hash.add(std::int64_t(world.beams.size()));
    each(world.beams, [&](const CBeam* b) {
        // Beam ends are taken as double; a float loop variable would round away low bits before
        // they reach the hash.
        for (double value : {b->startX, b->startY, b->startZ, b->endX, b->endY, b->endZ})
            hash.add(value);
        hash.add(std::int64_t(b->life));
    });
    hash.add(std::int64_t(world.sparks.size()));
    each(world.sparks, [&](const CSpark* s) {
        for (float value : {s->x, s->y, s->z, s->vx, s->vy, s->vz, s->size})
            hash.add(value);
        hash.add(std::int64_t(s->life));
    });
    hash.add(std::int64_t(world.turrets.size()));
    each(world.turrets, [&](const CTurret* t) {
        for (float value : {t->x, t->y, t->z})
            hash.add(value);
        for (int value : {t->hitPoints, t->cooldown, t->lockTicks})
            hash.add(std::int64_t(value));
    });
    hash.add(std::int64_t(world.saucers.size()));
    each(world.saucers, [&](const CSaucer* s) {
        for (float value : {s->x, s->y, s->z, s->vx, s->vy, s->vz})
            hash.add(value);
        // The cast gives the list a single type, int.
        for (int value : {int(s->seesPlayer), s->steerTimer, s->hitPoints})
            hash.add(std::int64_t(value));
    });
    hash.add(std::int64_t(world.pilots.size()));
    each(world.pilots, [&](const CPilot* p) {
        for (float value : {p->x, p->y, p->z})
            hash.add(value);
        hash.add(std::int64_t(p->rescued));
    });
    hash.add(std::int64_t(world.glows.size()));
    each(world.glows, [&](const CGlow* g) {
        for (float value : {g->x, g->y, g->z, g->intensity, g->decay})
            hash.add(value);
        hash.add(std::int64_t(g->dead));
    });
    hash.add(std::int64_t(world.dustMotes.size()));
    each(world.dustMotes, [&](const CDustMote* d) {
        for (float value : {d->x, d->y, d->z, d->size})
            hash.add(value);
    });
    // Goes in whether or not the game is paused; the paused flag itself is added with the mode
    // controller.
    addMenu(hash, *world.pauseMenu);
}

}  // namespace

// The game's parts are dereferenced without a test, so all of them must exist before the first
// call.
std::uint32_t gameChecksum(const CGame& game)
{
    CStateHash hash;
    addModeController(hash, *game.modeController);
    addMenu(hash, *game.titleMenu->menu);
    hash.add(game.credits->pictureKey());
    const CShip& ship = *game.ship;
    for (float value : {ship.yawInput, ship.pitchInput, ship.rollInput, ship.yawRate,
                        ship.pitchRate, ship.rollRate})
        hash.add(value);
    hash.add(std::int64_t(game.hud->lampTimer));
    for (bool lit : game.hud->lockLamps)
        hash.add(std::int64_t(lit));
    addWorld(hash, *game.world);
    // Catches a split before it shows in any entity: update() draws a number in each step with the
    // systems on and the energy exhausted, so one such step more in one run already differs here.
    for (int word = 0; word < CRandom::kStateWords; ++word)
        hash.add(std::int64_t(game.random.stateWord(word)));
    hash.add(game.random.draws());
    return hash.value();
}
