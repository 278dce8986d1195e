// The world's lists and pause menu, clearing, level population, explosions, line of sight.
#include "game/World.h"

#include "game/Game.h"
#include "game/Menu.h"
#include "game/MenuPage.h"

namespace {

const int kSaucerFirstDelay = 2000;  // steps after the world is emptied until the first saucer
const float kPausePageX = 200, kPausePageY = 400;  // overlay units, first item's text

// The pause menu's action codes.
enum PauseAction { ActionReturnToTitle = 0, ActionResume = 1, ActionRestartLevel = 2 };

}  // namespace

CWorld::CWorld(CGame* game)
    : game(game), renderer(game->renderer), pauseMenu(new CMenu()), pausePage(nullptr),
      saucerSpawnTimer(kSaucerFirstDelay), terrain(nullptr)
{
    pausePage = pauseMenu->addPage();
    pausePage->x = kPausePageX;
    pausePage->y = kPausePageY;
    pausePage->alignment = CMenuPage::AlignLeft;
    pausePage->addItem("Resume", CMenuItem::Action, ActionResume);
    pausePage->addItem("Restart level", CMenuItem::Action, ActionRestartLevel);
    pausePage->addItem("Return to title", CMenuItem::Action, ActionReturnToTitle);
}

CWorld::~CWorld()
{
    clearEntities();
    delete pauseMenu;  // with its page and items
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

void CWorld::populateLevel(int, bool) {}
