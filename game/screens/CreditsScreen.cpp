// Credits: the step count, the fade curve and the two pages.
#include "game/screens/CreditsScreen.h"

#include "engine/TzGLFont.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLTexture.h"
#include "engine/TzGLWindow.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/world/World.h"

#include <GL/glew.h>

#include <cstdio>

using namespace Tz::OpenGL;

namespace {
const int kFadeSteps = 40;        // steps of each fade in and fade out
const int kHoldEnd = 80;          // last step of a page at full opacity
const float kTextSize = 16;       // overlay units
const float kCentreX = 400;       // overlay units
const float kHeadingY = 375;      // the grey line above each logo
const float kMakerY = 265;        // page 2's line under the logo
const char* const kPage1Heading = "Based on the classic game by";
const char* const kPage2Heading = "Remake by";
const char* const kMaker = "Ryn Games";
}  // namespace

CCreditsScreen::CCreditsScreen(CGame* game) : game(game), renderer(game->renderer) {}

void CCreditsScreen::reset() { steps = 0; }

void CCreditsScreen::update()
{
    ++steps;
    if (steps > kLastStep)
        game->modeController->setMode(Title);
}

int CCreditsScreen::pageAt(int step, float& opacity)
{
    opacity = 0;
    if (step < 0 || step >= kLastStep)
        return 0;
    int page = step < kPageSteps ? 1 : 2;
    int s = step % kPageSteps;  // step within the page
    if (s < kFadeSteps)
        opacity = float(s) / kFadeSteps;
    else if (s <= kHoldEnd)
        opacity = 1;
    else
        opacity = 1 - float(s - kHoldEnd) / kFadeSteps;
    return page;
}

// Only the fades change the picture: a page holding at full opacity is the same for 41 steps.
std::string CCreditsScreen::pictureKey() const
{
    float opacity = 0;
    const int page = pageAt(steps, opacity);
    char key[64];
    std::snprintf(key, sizeof key, "credits page %d opacity %a", page, opacity);
    return key;
}

void CCreditsScreen::draw()
{
    // One part of the warm-up a frame, before the page: the clear below wipes what it drew.
    if (warmUpPartsDrawn < CWorld::kWarmUpParts)
        game->world->warmUp(warmUpPartsDrawn++);
    game->window->applyViewport();
    glDisable(GL_CULL_FACE);
    renderer->clearColor(0, 0, 0, 1);
    renderer->clearDepth();
    renderer->loadIdentity();
    // The overlay projection is pushed and popped on the projection stack, the matrix that
    // setLayoutOrtho leaves current, so both stacks end the frame as they began it.
    renderer->setLayoutOrtho();
    renderer->pushMatrix();

    renderer->setDepthTest(false);
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    float opacity = 0;
    int page = pageAt(steps, opacity);
    if (page == 1)
        drawPage1(opacity);
    else if (page == 2)
        drawPage2(opacity);

    renderer->setBlending(false);
    renderer->setDepthTest(true);
    renderer->popMatrix();
}

void CCreditsScreen::drawPage1(float opacity)
{
    CAssets& assets = *game->assets;
    renderer->setColor(0.5f, 0.5f, 0.5f, opacity);
    assets.font->drawText(CTzGLVector3(kCentreX, kHeadingY, 0), kPage1Heading, kTextSize,
                          CTzGLFont::Centre);
    renderer->setColor(1, 1, 1, opacity);
    renderer->bindTextureOrNone(assets.texCreditsLogo1);
    renderer->drawQuad(CTzGLVector3(200, 281, 0), CTzGLVector3(600, 281, 0),
                       CTzGLVector3(600, 375, 0), CTzGLVector3(200, 375, 0));
}

void CCreditsScreen::drawPage2(float opacity)
{
    CAssets& assets = *game->assets;
    renderer->setColor(0.5f, 0.5f, 0.5f, opacity);
    assets.font->drawText(CTzGLVector3(kCentreX, kHeadingY, 0), kPage2Heading, kTextSize,
                          CTzGLFont::Centre);
    renderer->setColor(1, 1, 1, opacity);
    assets.font->drawText(CTzGLVector3(kCentreX, kMakerY, 0), kMaker, kTextSize,
                          CTzGLFont::Centre);
    renderer->bindTextureOrNone(assets.texCreditsLogo2);
    renderer->drawQuad(CTzGLVector3(323, 281, 0), CTzGLVector3(477, 281, 0),
                       CTzGLVector3(477, 375, 0), CTzGLVector3(323, 375, 0));
}
