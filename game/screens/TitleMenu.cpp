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
#include "game/screens/SettingsPages.h"
#include "game/world/Sky.h"

#include <GL/glew.h>
#include <cstdio>

using namespace Tz::OpenGL;

namespace {
// Builds the title's menu pages, turns each step's input into option changes or game actions, and
// draws the sky, logo, text lines and menu. In a step the settings pages get the input first and
// the menu second; an item the menu hands back is offered to the settings pages and, if they
// decline it, to act. The game's options are the shared state: labels are rebuilt from them, never
// edited on their own.
const float kPageX = 400, kPageY = 140;  // overlay units: first item of the title's own pages
// The settings pages stand higher, clear of the bottom lines; the keys page, a line per
// action, starts just under the logo with closer lines.
const CSettingsPages::Placement kSettingsPlacement = {kPageX, 176, CMenuPage::AlignCentre, 326,
                                                      16};
const float kTextSize = 16;              // overlay units
const float kCentreX = 400;
const char* const kVersion = "0.6.0 alpha";
const float kSoundVolume = 1.0f;
const float kBestY = 300;                // overlay units: the best score under the logo

// format must hold exactly one %s, filled with yes or no. Text past kTextSize - 1 characters is
// cut.
void setToggleLabel(CMenuItem* item, const char* format, bool on, const char* yes, const char* no)
{
    char label[CMenuItem::kTextSize];
    std::snprintf(label, sizeof(label), format, on ? yes : no);
    item->setText(label);
}

}  // namespace

CTitleMenu::CTitleMenu(CGame* game) : game(game), renderer(game->renderer)
{
    menu = new CMenu();
    mainPage = menu->addPage();
    optionsPage = menu->addPage();
    graphicsPage = menu->addPage();
    menu->currentPage = mainPage;
    // Needs the menu and optionsPage above, and must come before the options page's links below,
    // which read the ids of its pages.
    settings = new CSettingsPages(game, menu, optionsPage, "Back to options", kSettingsPlacement);
    for (CMenuPage* page : {mainPage, optionsPage, graphicsPage}) {
        page->x = kPageX;
        page->y = kPageY;
    }

    mainPage->addItem("Start Game", CMenuItem::Action, ActionStartGame);
    mainPage->addItem("Options", CMenuItem::Link, optionsPage->id);
    mainPage->addItem("Exit", CMenuItem::Action, ActionExit);

    optionsPage->addItem("Graphics", CMenuItem::Link, graphicsPage->id);
    optionsPage->addItem("Sound", CMenuItem::Link, settings->soundPage->id);
    optionsPage->addItem("Controls", CMenuItem::Link, settings->controlsPage->id);
    optionsPage->addItem("Back to main menu", CMenuItem::Link, mainPage->id);

    dustItem = graphicsPage->addItem("Dust: ?", CMenuItem::Action, ActionDust);
    terrainItem = graphicsPage->addItem("Terrain Detail: ?", CMenuItem::Action, ActionTerrainDetail);
    qualityItem = graphicsPage->addItem("Picture: ?", CMenuItem::Action, ActionQuality);
    graphicsPage->addItem("Back to options", CMenuItem::Link, optionsPage->id);
    for (CMenuItem* setting : {dustItem, terrainItem, qualityItem})
        setting->stepped = true;

    // Replaces the "?" texts, so it must follow the creation of all three items; it reads
    // game->options, which must exist by now.
    refreshLabels();
}

CTitleMenu::~CTitleMenu()
{
    // Goes first: it holds pointers to the menu and its pages, which the next line destroys.
    delete settings;
    delete menu;
}

void CTitleMenu::refreshLabels()
{
    const COptions& options = *game->options;
    settings->refreshLabels();
    setToggleLabel(dustItem, "Dust: %s", options.dust, "On", "Off");
    setToggleLabel(terrainItem, "Terrain Detail: %s", options.terrainHD, "High", "Normal");
    // Indexed directly by the option, which must stay within 0 to 2: 2 gives "Picture: Auto". A
    // new quality needs its name here at its own index.
    static const char* const kQualityNames[] = {"Fast", "Full", "Auto"};  // by COptions::Quality
    char label[CMenuItem::kTextSize];
    std::snprintf(label, sizeof(label), "Picture: %s", kQualityNames[options.quality]);
    qualityItem->setText(label);
}

void CTitleMenu::update()
{
    // While a key is being chosen the menu must not read the same press, or the key picked could
    // also move or activate an item.
    if (settings->takeStep())
        return;
    refreshLabels();  // the pause menu's pages may have changed the options
    CMenuItem* item = nullptr;
    bool activated = false;
    if (!menu->handleInput(game, item, activated))
        return;
    // Settings items and the title's own are told apart by value alone, so the two Action enums
    // must not overlap: the title's end at 23, the settings' start at 101.
    if (item->kind == CMenuItem::Link)
        settings->leavePage();  // the player leaves the page
    else if (!settings->act(item, menu->lastPress))
        act(item->value, menu->lastPress);
}

// Option cases break to the shared tail, which marks the change and relabels; the others return
// early, so they never cause the options file to be written.
void CTitleMenu::act(int action, CMenu::Press press)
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
    case ActionDust:
        options.dust = !options.dust;
        break;
    case ActionTerrainDetail:
        options.terrainHD = !options.terrainHD;
        break;
    case ActionQuality:
        options.quality = CMenu::steppedValue(options.quality, COptions::QualityFast,
                                              COptions::QualityAuto, 1, press);
        break;
    default:
        return;
    }
    settings->markChanged();
    refreshLabels();
}

void CTitleMenu::draw()
{
    game->window->applyViewport();
    glDisable(GL_CULL_FACE);
    renderer->loadIdentity();
    // The push and pop keep the backdrop's camera out of the overlay, which starts from the
    // identity matrix again.
    renderer->pushMatrix();
    drawBackdrop();
    renderer->popMatrix();
    drawOverlay();
    menu->draw(game);
    settings->drawMessage(*renderer, *game->assets->font);
}

// The backdrop never changes; the overlay only with the help key and the best figures
// (between games): the menu's page is what moves.
std::string CTitleMenu::pictureKey() const
{
    // Anything that can change in draw needs a part in this key, or two different pictures would
    // share one. The version and the other fixed lines can stay out.
    return "title " + std::string(helpKeyName()) + "\n" + bestLine() + "\n" + menu->pictureKey() +
           settings->pictureKey();
}

const char* CTitleMenu::helpKeyName() const
{
    const char* name = keyName(game->options->keys[KeyHelp]);
    // Both std::string and %s need a real string, so a key without a name becomes "?".
    return name ? name : "?";
}

std::string CTitleMenu::bestLine() const
{
    const CBestScore& best = *game->bestScore;
    // Both must be 0 to hide the line: score 0 with level 3 still shows.
    if (best.score() == 0 && best.level() == 0)
        return std::string();  // nothing kept yet: the title shows nothing
    // Room to spare: 30 characters of text, two 32-bit numbers of at most 11 each and the
    // terminator make 53.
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
    renderer->setLayoutOrtho();
    assets.brushWhite->apply();
    // Everything here lies at z = 0, so drawing order alone decides what covers what.
    renderer->setDepthTest(false);
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    renderer->bindTextureOrNone(assets.texTitle);
    // 600 x 190 units, centred on x = 400. Its lower edge at 346 leaves room for the best score at
    // 300 and the keys page from 326.
    renderer->drawQuad(CTzGLVector3(100, 346, 0), CTzGLVector3(700, 346, 0),
                       CTzGLVector3(700, 536, 0), CTzGLVector3(100, 536, 0));

    char help[64];
    std::snprintf(help, sizeof help, "Press %s in game for help!", helpKeyName());
    renderer->setColor(1, 1, 1, 1);
    assets.font->drawText(CTzGLVector3(kCentreX, 66, 0), help, kTextSize, CTzGLFont::Centre);
    const std::string best = bestLine();
    if (!best.empty())
        assets.font->drawText(CTzGLVector3(kCentreX, kBestY, 0), best.c_str(), kTextSize,
                              CTzGLFont::Centre);

    char version[64];
    std::snprintf(version, sizeof(version), "Version %s", kVersion);
    // This grey holds for the three lines below. They stand 16 units apart, the text size, under
    // the help line at 66.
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
