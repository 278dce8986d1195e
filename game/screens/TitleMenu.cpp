// Title screen: menu pages, actions and drawing.
#include "game/screens/TitleMenu.h"

#include "engine/Audio.h"
#include "engine/TzGLColor.h"
#include "engine/TzGLFont.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLTexture.h"
#include "engine/TzGLWindow.h"
#include "game/core/Assets.h"
#include "game/core/BestScore.h"
#include "game/core/Game.h"
#include "game/screens/Menu.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/world/Sky.h"

#include <GL/glew.h>
#include <cstdio>

using namespace Tz::OpenGL;

namespace {
const float kPageX = 400, kPageY = 140;  // overlay units: first item of every page
const float kTextSize = 16;              // overlay units
const float kCentreX = 400;
const char* const kVersion = "0.6.0 alpha";
const float kSoundVolume = 1.0f;
const float kBestY = 300;                // overlay units: the best score under the logo

void setToggleLabel(CMenuItem* item, const char* format, bool on, const char* yes, const char* no)
{
    char label[CMenuItem::kTextSize];
    std::snprintf(label, sizeof(label), format, on ? yes : no);
    item->setText(label);
}

// One step up of a volume level; the highest wraps to silent.
int nextVolume(int level) { return (level + 1) % (COptions::kMaxVolume + 1); }
}  // namespace

CTitleMenu::CTitleMenu(CGame* game) : game(game), renderer(game->renderer), changed(false)
{
    menu = new CMenu();
    mainPage = menu->addPage();
    optionsPage = menu->addPage();
    graphicsPage = menu->addPage();
    controlsPage = menu->addPage();
    menu->currentPage = mainPage;
    for (CMenuPage* page : {mainPage, optionsPage, graphicsPage, controlsPage}) {
        page->x = kPageX;
        page->y = kPageY;
    }

    mainPage->addItem("Start Game", CMenuItem::Action, ActionStartGame);
    mainPage->addItem("Options", CMenuItem::Link, optionsPage->id);
    mainPage->addItem("Exit", CMenuItem::Action, ActionExit);

    optionsPage->addItem("Graphics", CMenuItem::Link, graphicsPage->id);
    optionsPage->addItem("Controls", CMenuItem::Link, controlsPage->id);
    optionsPage->addItem("Back to main menu", CMenuItem::Link, mainPage->id);

    dustItem = graphicsPage->addItem("Dust: ?", CMenuItem::Action, ActionDust);
    terrainItem = graphicsPage->addItem("Terrain Detail: ?", CMenuItem::Action, ActionTerrainDetail);
    qualityItem = graphicsPage->addItem("Picture: ?", CMenuItem::Action, ActionQuality);
    musicItem = graphicsPage->addItem("Music volume: ?", CMenuItem::Action, ActionMusicVolume);
    effectsItem = graphicsPage->addItem("Effects volume: ?", CMenuItem::Action, ActionEffectsVolume);
    graphicsPage->addItem("Back to options", CMenuItem::Link, optionsPage->id);

    invertYItem = controlsPage->addItem("Invert Y: ?", CMenuItem::Action, ActionInvertY);
    controlsPage->addItem("Back to options", CMenuItem::Link, optionsPage->id);

    refreshLabels();
}

CTitleMenu::~CTitleMenu() { delete menu; }

void CTitleMenu::refreshLabels()
{
    const COptions& options = *game->options;
    setToggleLabel(invertYItem, "Invert Y: %s", options.invertY, "Yes", "No");
    setToggleLabel(dustItem, "Dust: %s", options.dust, "On", "Off");
    setToggleLabel(terrainItem, "Terrain Detail: %s", options.terrainHD, "High", "Normal");
    static const char* const kQualityNames[] = {"Fast", "Full", "Auto"};  // by COptions::Quality
    char label[CMenuItem::kTextSize];
    std::snprintf(label, sizeof(label), "Picture: %s", kQualityNames[options.quality]);
    qualityItem->setText(label);
    std::snprintf(label, sizeof(label), "Music volume: %d", options.musicVolume);
    musicItem->setText(label);
    std::snprintf(label, sizeof(label), "Effects volume: %d", options.effectsVolume);
    effectsItem->setText(label);
}

void CTitleMenu::update()
{
    CMenuItem* item = nullptr;
    bool activated = false;
    if (!menu->handleInput(game, item, activated))
        return;
    if (item->kind == CMenuItem::Action) {
        act(item->value);
    } else if (changed) {  // a link: the player leaves the page
        game->options->save();
        changed = false;
    }
}

void CTitleMenu::act(int action)
{
    COptions& options = *game->options;
    switch (action) {
    case ActionExit:
        game->window->requestQuit();
        return;
    case ActionStartGame:
        game->modeController->setMode(Loading);
        game->audio->playSound(game->assets->sndMenuUp, kSoundVolume);
        return;
    case ActionInvertY:
        options.invertY = !options.invertY;
        break;
    case ActionDust:
        options.dust = !options.dust;
        break;
    case ActionTerrainDetail:
        options.terrainHD = !options.terrainHD;
        break;
    case ActionQuality:
        options.quality = (options.quality + 1) % (COptions::QualityAuto + 1);
        break;
    case ActionMusicVolume:
        options.musicVolume = nextVolume(options.musicVolume);
        game->applyVolumes();
        break;
    case ActionEffectsVolume:
        options.effectsVolume = nextVolume(options.effectsVolume);
        game->applyVolumes();
        break;
    default:
        return;
    }
    changed = true;
    refreshLabels();
}

void CTitleMenu::draw()
{
    game->window->applyViewport();
    glDisable(GL_CULL_FACE);
    renderer->loadIdentity();
    renderer->pushMatrix();
    drawBackdrop();
    renderer->popMatrix();
    drawOverlay();
    menu->draw(game);
}

// The backdrop never changes; the overlay only with the best figures, between games.
std::string CTitleMenu::pictureKey() const { return "title\n" + bestLine() + "\n" + menu->pictureKey(); }

std::string CTitleMenu::bestLine() const
{
    const CBestScore& best = *game->bestScore;
    if (best.score() == 0 && best.level() == 0)
        return std::string();  // nothing kept yet: the title shows nothing
    char line[80];
    std::snprintf(line, sizeof line, "Best score: %d   Highest level: %d", best.score(),
                  best.level());
    return line;
}

void CTitleMenu::drawBackdrop()
{
    renderer->lookAt(CTzGLVector3(0, 0, -3), CTzGLVector3(0, 0, 0), CTzGLVector3(0, 1, 0));
    renderer->setLighting(false);
    game->sky->draw(0, 0, 0, 1, 1);
}

void CTitleMenu::drawOverlay()
{
    CAssets& assets = *game->assets;
    renderer->setOrtho(800, 600);
    assets.brushWhite->apply();
    renderer->setDepthTest(false);
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    renderer->bindTextureOrNone(assets.texTitle);
    renderer->drawQuad(CTzGLVector3(100, 346, 0), CTzGLVector3(700, 346, 0),
                       CTzGLVector3(700, 536, 0), CTzGLVector3(100, 536, 0));

    renderer->setColor(1, 1, 1, 1);
    assets.font->drawText(CTzGLVector3(kCentreX, 66, 0), "Press F1 in game for help!", kTextSize,
                          CTzGLFont::Centre);
    const std::string best = bestLine();
    if (!best.empty())
        assets.font->drawText(CTzGLVector3(kCentreX, kBestY, 0), best.c_str(), kTextSize,
                              CTzGLFont::Centre);

    char version[64];
    std::snprintf(version, sizeof(version), "Version %s", kVersion);
    renderer->setColor(0.5f, 0.5f, 0.5f, 1);
    assets.font->drawText(CTzGLVector3(kCentreX, 50, 0), "2026 Ryn Games", kTextSize,
                          CTzGLFont::Centre);
    assets.font->drawText(CTzGLVector3(kCentreX, 34, 0), "Freeware", kTextSize,
                          CTzGLFont::Centre);
    assets.font->drawText(CTzGLVector3(kCentreX, 18, 0), version, kTextSize,
                          CTzGLFont::Centre);

    renderer->setBlending(false);
    renderer->setDepthTest(true);
}
