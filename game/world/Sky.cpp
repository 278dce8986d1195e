// Sky box, star box and the day-cycle schedule.
#include "game/world/Sky.h"

#include "engine/TzGLCamera.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLTexture.h"
#include "engine/TzGLVector3.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"

#include <GL/glew.h>

using namespace Tz::OpenGL;

namespace {

const double kSkyBoxHalfSize = 40;   // world units from the camera to each face
const double kStarBoxHalfSize = 35;  // inside the sky box, so the stars cover it
const float kScheduleStartDegrees = 0;
const float kScheduleEndDegrees = 210;

// One rule for numbers and colours: Blend is the type's lerp.
template <class T, class Blend>
T schedule(float angle, float dawn, float dusk, float dayStart, float dayEnd, const T& day,
           const T& dawnValue, const T& duskValue, const T& night, Blend blend)
{
    const float lo = degToRad(kScheduleStartDegrees), hi = degToRad(kScheduleEndDegrees);
    if (angle <= lo || angle >= hi)
        return night;
    if (angle > dayStart && angle < dayEnd)
        return day;
    if (angle <= dawn)
        return blend(night, dawnValue, (angle - lo) / (dawn - lo));
    if (angle <= dayStart)
        return blend(dawnValue, day, (angle - dawn) / (dayStart - dawn));
    if (angle >= dusk)
        return blend(duskValue, night, (angle - dusk) / (hi - dusk));
    return blend(day, duskValue, (angle - dayEnd) / (dusk - dayEnd));
}

}  // namespace

CSky::CSky(CGame* game) : game(game), renderer(game->renderer) {}

void CSky::draw(float red, float green, float blue, float alpha, float starOpacity, bool trimmed)
{
    const bool depthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    if (trimmed) {
        // The sky box covers every pixel once in one plain colour, so filling the viewport
        // gives its pixels and clears depth in the same pass. Without the depth test the stars
        // leave the cleared depth alone; at opacity 0 they would add exactly nothing.
        renderer->fillViewport(red, green, blue, alpha);
        usePlainColour(red, green, blue, alpha);  // the state the drawn box leaves
        renderer->setBlending(false);
        if (starOpacity > 0) {
            renderer->setDepthTest(false);
            drawStars(starOpacity);
        }
    } else {
        renderer->clearDepth();
        drawSkyBox(red, green, blue, alpha);
        drawStars(starOpacity);
        renderer->clearDepth();
    }
    renderer->setDepthTest(depthTest);
}

void CSky::drawSkyBox(float red, float green, float blue, float alpha)
{
    usePlainColour(red, green, blue, alpha);
    renderer->pushMatrix();
    drawBoxAroundCamera(kSkyBoxHalfSize);
    renderer->popMatrix();
    renderer->setBlending(false);
}

void CSky::usePlainColour(float red, float green, float blue, float alpha)
{
    renderer->setLighting(false);
    renderer->setColor(red, green, blue, alpha);
    renderer->bindTextureOrNone(nullptr);
}

void CSky::drawStars(float opacity)
{
    renderer->pushMatrix();
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE);  // additive: stars only brighten the sky
    renderer->setColor(1, 1, 1, opacity);
    renderer->bindTextureOrNone(game->assets->texStars);
    drawBoxAroundCamera(kStarBoxHalfSize);
    renderer->setBlending(false);
    renderer->popMatrix();
}

// Corner 1 is the maximum corner, so every face's normal points inwards, at the camera.
void CSky::drawBoxAroundCamera(double halfSize)
{
    const CTzGLVector3& eye = game->modeController->camera->position;
    renderer->translate(eye.x, eye.y, eye.z);
    renderer->drawBox(halfSize, halfSize, halfSize, -halfSize, -halfSize, -halfSize);
}

float CSky::lerp(float a, float b, float t) { return a + (b - a) * t; }

CTzGLColor CSky::lerpColour(const CTzGLColor& c1, const CTzGLColor& c2, float t)
{
    return CTzGLColor(lerp(float(c1.r), float(c2.r), t), lerp(float(c1.g), float(c2.g), t),
                      lerp(float(c1.b), float(c2.b), t), lerp(float(c1.a), float(c2.a), t));
}

float CSky::scheduleValue(float angle, float dawn, float dusk, float dayStart, float dayEnd,
                          float dayValue, float dawnValue, float duskValue, float nightValue)
{
    return schedule(angle, dawn, dusk, dayStart, dayEnd, dayValue, dawnValue, duskValue,
                    nightValue, lerp);
}

CTzGLColor CSky::scheduleColour(float angle, float dawn, float dusk, float dayStart, float dayEnd,
                                const CTzGLColor& dayValue, const CTzGLColor& dawnValue,
                                const CTzGLColor& duskValue, const CTzGLColor& nightValue)
{
    return schedule(angle, dawn, dusk, dayStart, dayEnd, dayValue, dawnValue, duskValue,
                    nightValue, lerpColour);
}
