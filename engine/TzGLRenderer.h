// The OpenGL state wrapper every drawing routine goes through.
#pragma once

#include <GL/glew.h>
#include <GL/glu.h>

#include <SDL/SDL_types.h>

#include "engine/TzGLLayout.h"
#include "engine/TzGLVector3.h"

namespace Tz::OpenGL {

class CTzGLTexture;

// CTzGLRenderer: thin, immediate calls into OpenGL 1.x and GLU for projection, matrices,
// switches, lights and a few ready-made primitives. It owns a frames-per-second counter,
// the perspective parameters and one GLU quadric, and reads GL state back only for the
// billboard. Created by the window once its GL context exists, destroyed with the window;
// every call needs that context current on the main thread. It never checks arguments:
// checkGLError is the one diagnostic.
//
// Angles are degrees (OpenGL's convention); coordinates and sizes are doubles rounded to
// float at the GL call; colours are four floats.
class CTzGLRenderer {
public:
    CTzGLRenderer();   // starts GLUT once per process, creates the quadric
    ~CTzGLRenderer();  // deletes the quadric

    // Frame and projection
    void beginFrame();  // counts the frame; depth test (less) and 2D texturing on; pushes the model-view matrix
    void endFrame();    // pops the model-view matrix pushed by beginFrame, which stays current
    void setViewport(int x, int y, int width, int height);        // pixels, origin lower left
    void setPerspectiveParams(double fov, double nearDistance, double farDistance);  // degrees, units
    void getPerspectiveParams(double& fov, double& nearDistance, double& farDistance) const;
    void applyPerspective(double aspect);  // gluPerspective on the current matrix; aspect = w / h
    void setOrtho(double width, double height);  // projection becomes current; origin lower left, z -100..100
    // The 2D layer: every screen, menu and the cockpit are laid out in the layout's units and
    // drawn through this one projection, over the whole window (see CTzGLLayout). Projection
    // becomes current, as with setOrtho; at the layout's own shape it is setOrtho(800, 600).
    void setLayoutOrtho();
    void fitLayout(int windowWidth, int windowHeight);  // pixels; the window calls it on a new size
    const CTzGLLayout& layout() const { return layoutNow; }
    void lookAt(CTzGLVector3 eye, CTzGLVector3 centre, CTzGLVector3 up);
    int framesPerSecond() const;  // frames begun in the last sample; -1 before the first

    // Clearing. The colour clear happens before the new clear colour is set, so the colour
    // given takes effect at the next clear.
    void clearColor(float r, float g, float b, float a);
    void clearDepth();
    void clearStencil();
    // The viewport's rectangle (within the scissor box when the scissor test is on) to one
    // colour, depth to the far plane and stencil to 0, in one pass; the clear colour and the
    // scissor are left as found. The same pixels as an opaque,
    // unlit, untextured, unfogged fill of the viewport in that colour, for far less work on a
    // software renderer (it writes each tile once, and a depth clear that must keep the
    // stencil reads every pixel back).
    void fillViewport(float r, float g, float b, float a);

    // Matrices and colour
    void loadIdentity();
    void pushMatrix();
    void popMatrix();
    void translate(double x, double y, double z);
    void rotate(double x, double y, double z);  // degrees; the vertex turns about Z, then Y, then X
    void scale(double x, double y, double z);
    void setColor(float r, float g, float b, float a);
    void bindTextureOrNone(CTzGLTexture* texture);  // present: bound on unit 0; null: unbinds the active unit

    // Switches
    void setBlending(bool on);
    void blendFunc(GLenum source, GLenum destination);
    void setLighting(bool on);
    void setDepthTest(bool on);
    void depthFunc(GLenum comparison);
    void setStencilTest(bool on);
    void stencilFunc(GLenum function, GLint reference, GLuint mask);
    void stencilOp(GLenum fail, GLenum depthFail, GLenum pass);
    void setNormalize(bool on);
    GLint renderMode(GLenum mode);                           // glRenderMode's answer
    void enableClipPlane(int n, const double equation[4]);  // GL_CLIP_PLANE0 + n, in current model-view space
    void disableClipPlane(int n);
    void enableFog(double start, double end, const float colour[4]);  // linear, units from the eye
    void disableFog();

    // Lights (n is GL_LIGHT0 + n). Positions and spot directions are transformed by the
    // model-view matrix current at the call: set world lights after loading the camera.
    // Shininess is accepted and has no effect on a light.
    void enableLight(int n);
    void disableLight(int n);
    void setLightEnabled(int n, bool on);
    void setLightAttenuation(int n, double constant, double linear, double quadratic);
    void setPointLight(int n, double x, double y, double z, double ambient, double diffuse,
                       double specular, double shininess);  // grey intensities, alpha 0
    void setWhitePointLight(int n, CTzGLVector3 position, double intensity, double shininess);
    void setColoredPointLight(int n, CTzGLVector3 position, const float ambient[4],
                              const float diffuse[4], const float specular[4],
                              double shininess);  // the colours' alpha is sent as 0
    void setSpotLight(int n, CTzGLVector3 position, CTzGLVector3 target, float cutoff,
                      const float ambient[4], const float diffuse[4], const float specular[4],
                      double shininess);  // cutoff in degrees; exponent 0

    // Primitives
    void drawSphere(double radius, int slices, int stacks);
    void drawSphereAt(CTzGLVector3 centre, double radius, int slices, int stacks);
    void drawCylinder(double baseRadius, double topRadius, double height, int slices, int stacks);
    void drawQuad(CTzGLVector3 a, CTzGLVector3 b, CTzGLVector3 c,
                  CTzGLVector3 d);  // counter-clockwise from the front; texture 0..1
    static void drawTexturedQuad(CTzGLVector3 a, CTzGLVector3 b, CTzGLVector3 c, CTzGLVector3 d,
                                 double sa, double ta, double sb, double tb, double sc, double tc,
                                 double sd, double td);
    void drawBox(double x1, double y1, double z1, double x2, double y2,
                 double z2);  // corner 1 minimum, corner 2 maximum: normals point outwards
    static void drawBillboard(float size);  // camera-facing square of side size at the current origin
    void drawBillboardAt(CTzGLVector3 centre, float size);
    void drawBitmapText(const char* text);  // 18-pixel glyphs from the current raster position; null: nothing

    // Diagnostics
    void checkGLError(const char* name);  // reads glGetError once; prints a line to stdout for known codes

private:
    int frameCount;         // frames begun since the last sample
    Uint32 lastSampleTick;  // ms, clock reading at the last sample
    int fps;                // frames counted in the last completed sample; -1 before the first
    double fieldOfView;     // degrees, vertical
    double nearDistance;    // units
    double farDistance;     // units
    GLUquadric* quadric;    // spheres and cylinders: smooth normals, texture coordinates
    CTzGLLayout layoutNow;  // the 2D layout on the window's current size
};

}  // namespace Tz::OpenGL
