// What the world draws over the cockpit: the help and the pause menu, over a dimmed view.
#include "game/world/World.h"

#include "engine/TzGLFont.h"
#include "engine/TzGLLayout.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLVector3.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/screens/Menu.h"
#include "game/screens/SettingsPages.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/world/WorldView.h"

#include <GL/glew.h>

using namespace Tz::OpenGL;

namespace {
const float kDimAlpha = 0.2f;  // with (alpha, alpha) blending the view keeps a fifth
const float kHeadingGrey = 0.5f;
}  // namespace

void CWorld::drawOverlays()
{
    const CModeController& state = *game->modeController;
    switch (overlayShown(state.mode, state.helpVisible, state.paused)) {
    case WorldOverlay::Help:
        drawHelpOverlay();
        break;
    case WorldOverlay::Pause:
        drawPauseOverlay();
        break;
    case WorldOverlay::None:
        break;
    }
}

void CWorld::beginOverlay()
{
    renderer->setLayoutOrtho();
    glMatrixMode(GL_MODELVIEW);
    renderer->loadIdentity();
}

// Darkens everything drawn so far to a fifth of its brightness, over the whole window.
void CWorld::dimView()
{
    beginOverlay();
    const CTzGLLayout::Range& window = renderer->layout().visible();
    renderer->setDepthTest(false);
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
    renderer->bindTextureOrNone(nullptr);
    renderer->setColor(0, 0, 0, kDimAlpha);
    renderer->drawQuad(CTzGLVector3(window.left, window.bottom, 0),
                       CTzGLVector3(window.right, window.bottom, 0),
                       CTzGLVector3(window.right, window.top, 0),
                       CTzGLVector3(window.left, window.top, 0));
}

void CWorld::drawHelpOverlay()
{
    dimView();
    renderer->setDepthTest(false);
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE);
    HelpLine lines[kHelpLineCount];
    helpLines(*game->options, lines);
    for (const HelpLine& line : lines) {
        if (line.heading)
            renderer->setColor(kHeadingGrey, kHeadingGrey, kHeadingGrey, 1);
        else
            renderer->setColor(1, 1, 1, 1);
        game->assets->font->drawText(CTzGLVector3(line.x, line.y, 0), line.text, line.scale,
                                     CTzGLFont::Left);
    }
    renderer->setBlending(false);
    renderer->setDepthTest(true);
}

void CWorld::drawPauseOverlay()
{
    dimView();
    renderer->setBlending(false);
    renderer->setDepthTest(true);
    pauseMenu->draw(game);  // on its page, the selected item highlighted
    pauseSettings->drawMessage(*renderer, *game->assets->font);
}
