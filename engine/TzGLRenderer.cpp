// OpenGL state wrapper: frame counting, projection, switches, lights and primitives.
#include "engine/TzGLRenderer.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>

#include "engine/TzGLClock.h"
#include "engine/TzGLTexture.h"

namespace Tz::OpenGL {

namespace {
// Passes calls straight to fixed-function OpenGL and GLU, so most of what it sets lives in the GL
// context and stays until something changes it. The object itself keeps the frame counter, the
// perspective numbers, the 2D layout and a GLU quadric for spheres and cylinders. A frame runs
// from beginFrame, which resets depth testing and pushes a model-view level, to endFrame, which
// pops it. Setting perspective parameters or fitting the layout changes stored values alone;
// applyPerspective and setLayoutOrtho carry them into GL. Matrix calls act on whichever matrix is
// current.
const Uint32 kSampleInterval = 1000;  // ms; fps is sampled once the clock is past this
const double kDefaultFieldOfView = 70.0;                // degrees
const double kDefaultNearDistance = double(0.1f);       // units; the float 0.1 widened
const double kDefaultFarDistance = 1000.0;              // units
const double kOrthoDepth = 100.0;                       // 2D layers lie in z -100..100

void setCapability(GLenum capability, bool on)
{
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}
}  // namespace

CTzGLRenderer::CTzGLRenderer()
    : frameCount(0),
      lastSampleTick(0),
      fps(-1),
      fieldOfView(kDefaultFieldOfView),
      nearDistance(kDefaultNearDistance),
      farDistance(kDefaultFarDistance),
      quadric(nullptr)
{
    // The first sample is timed from construction, so slow loading before the first frame counts
    // towards it.
    lastSampleTick = CTzGLClock::ticks();
    // GLUT serves only the bitmap text; it may be initialised once per process, and freeglut
    // ends the program on a second glutInit.
    if (!glutGet(GLUT_INIT_STATE)) {
        // A count of 0 tells GLUT there are no command-line arguments to parse, which is why argv
        // can be null.
        int argc = 0;
        glutInit(&argc, nullptr);
    }
    // These settings stay with the quadric, so each sphere and cylinder drawn later gets smooth
    // normals and texture coordinates without asking again.
    quadric = gluNewQuadric();
    gluQuadricNormals(quadric, GLU_SMOOTH);
    gluQuadricTexture(quadric, GL_TRUE);
}

CTzGLRenderer::~CTzGLRenderer()
{
    gluDeleteQuadric(quadric);
    quadric = nullptr;
}

// --- Frame and projection ---------------------------------------------------------------

void CTzGLRenderer::beginFrame()
{
    // Sample once a little over a second has passed (unsigned difference: survives the
    // 49-day wrap of the tick counter).
    const Uint32 now = CTzGLClock::ticks();
    // The count is not divided by the time that passed. With frames beginning 0, 400, 800 and 1200
    // ms after the last sample, the test first holds at 1200 and fps becomes 3, the frames begun
    // before this one.
    if (now - lastSampleTick > kSampleInterval) {
        fps = frameCount;
        frameCount = 0;
        lastSampleTick = CTzGLClock::ticks();
    }
    // Counted after the sample, so the current frame belongs to the new interval.
    ++frameCount;

    // Set afresh each frame, so a depthFunc or setDepthTest change lasts no longer than the next
    // beginFrame. Blending, lighting, fog and stencil are not reset here. The texture switch
    // applies to the active texture unit alone.
    glDepthFunc(GL_LESS);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    // The screens switch between the projection and model-view matrices as they draw, so
    // the frame's level is always the model-view one, whichever matrix was left current.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

void CTzGLRenderer::endFrame()
{
    // Drawing may have left the projection matrix current, and the pop would then take a level off
    // the wrong stack.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void CTzGLRenderer::setViewport(int x, int y, int width, int height) { glViewport(x, y, width, height); }

void CTzGLRenderer::setPerspectiveParams(double fov, double nearDist, double farDist)
{
    // Only stored: the projection in GL stays as it is until applyPerspective is next called.
    fieldOfView = fov;
    nearDistance = nearDist;
    farDistance = farDist;
}

void CTzGLRenderer::getPerspectiveParams(double& fov, double& nearDist, double& farDist) const
{
    fov = fieldOfView;
    nearDist = nearDistance;
    farDist = farDistance;
}

void CTzGLRenderer::applyPerspective(double aspect)
{
    // gluPerspective multiplies the current matrix instead of replacing it, so the caller first
    // makes the projection matrix current and loads the identity; otherwise projections pile up.
    gluPerspective(fieldOfView, aspect, nearDistance, farDistance);
}

void CTzGLRenderer::setOrtho(double width, double height)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The near plane is at -100, so a larger z is closer to the viewer: under the GL_LESS test,
    // and with an identity model-view matrix, something at z 10 covers something at z 0.
    glOrtho(0.0, width, 0.0, height, -kOrthoDepth, kOrthoDepth);
}

void CTzGLRenderer::setLayoutOrtho()
{
    // Read at each call, so a new window size given to fitLayout reaches GL only when the
    // projection is next set here.
    const CTzGLLayout::Range& range = layoutNow.visible();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(range.left, range.right, range.bottom, range.top, -kOrthoDepth, kOrthoDepth);
}

void CTzGLRenderer::fitLayout(int windowWidth, int windowHeight)
{
    layoutNow.fit(windowWidth, windowHeight);
}

void CTzGLRenderer::lookAt(CTzGLVector3 eye, CTzGLVector3 centre, CTzGLVector3 up)
{
    // Multiplies the current matrix, so the camera goes in after loadIdentity and before any
    // object transform. The up vector must not be parallel to the line from eye to centre.
    gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, up.x, up.y, up.z);
}

int CTzGLRenderer::framesPerSecond() const { return fps; }

// --- Clearing ---------------------------------------------------------------------------

void CTzGLRenderer::clearColor(float r, float g, float b, float a)
{
    // Called with red and then with blue, the second call paints the buffer red, and blue waits
    // for the following clear.
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(r, g, b, a);
}

void CTzGLRenderer::clearDepth() { glClear(GL_DEPTH_BUFFER_BIT); }

void CTzGLRenderer::clearStencil() { glClear(GL_STENCIL_BUFFER_BIT); }

void CTzGLRenderer::fillViewport(float r, float g, float b, float a)
{
    GLfloat oldColour[4] = {};
    GLint oldScissor[4] = {}, viewport[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, oldColour);
    glGetIntegerv(GL_SCISSOR_BOX, oldScissor);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Remembered because the scissor test is forced on below whatever the caller had.
    const bool scissorOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    // A clear ignores the viewport; the scissor keeps it inside, and inside the scissor box
    // when the test is on, as a drawn fill would be.
    int left = viewport[0], bottom = viewport[1];
    int right = viewport[0] + viewport[2], top = viewport[1] + viewport[3];
    // Intersects the two rectangles. An 800 by 600 viewport at (0, 0) and a 200 by 200 scissor box
    // at (700, 500) give right 800 and top 600, so a 100 by 100 area is cleared.
    if (scissorOn) {
        left = std::max(left, oldScissor[0]);
        bottom = std::max(bottom, oldScissor[1]);
        right = std::min(right, oldScissor[0] + oldScissor[2]);
        top = std::min(top, oldScissor[1] + oldScissor[3]);
    }
    glEnable(GL_SCISSOR_TEST);
    // Rectangles that do not meet give a negative size, which glScissor rejects, leaving the old
    // box in force; clamping to 0 makes the clear touch nothing.
    glScissor(left, bottom, std::max(0, right - left), std::max(0, top - bottom));
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Puts back the colour that clearColor may have left waiting for its next clear.
    glClearColor(oldColour[0], oldColour[1], oldColour[2], oldColour[3]);
    glScissor(oldScissor[0], oldScissor[1], oldScissor[2], oldScissor[3]);
    setCapability(GL_SCISSOR_TEST, scissorOn);
}

// --- Matrices and colour ----------------------------------------------------------------

void CTzGLRenderer::loadIdentity() { glLoadIdentity(); }

void CTzGLRenderer::pushMatrix() { glPushMatrix(); }

void CTzGLRenderer::popMatrix() { glPopMatrix(); }

void CTzGLRenderer::translate(double x, double y, double z) { glTranslatef(float(x), float(y), float(z)); }

void CTzGLRenderer::rotate(double x, double y, double z)
{
    // Each glRotatef multiplies on the right, so the last one reaches the vertex first. For
    // rotate(90, 0, 90), the point (1, 0, 0) turns about Z to (0, 1, 0) and then about X to (0, 0,
    // 1); swapping the calls would end at (0, 1, 0).
    glRotatef(float(x), 1.0f, 0.0f, 0.0f);
    glRotatef(float(y), 0.0f, 1.0f, 0.0f);
    glRotatef(float(z), 0.0f, 0.0f, 1.0f);
}

void CTzGLRenderer::scale(double x, double y, double z) { glScalef(float(x), float(y), float(z)); }

void CTzGLRenderer::setColor(float r, float g, float b, float a) { glColor4f(r, g, b, a); }

void CTzGLRenderer::bindTextureOrNone(CTzGLTexture* texture)
{
    // A real texture also makes unit 0 the active one, while null leaves the active unit as it
    // was.
    if (texture)
        texture->bindTexture(0);
    else
        glBindTexture(GL_TEXTURE_2D, 0);  // on whichever unit is active
}

// --- Switches ---------------------------------------------------------------------------

void CTzGLRenderer::setBlending(bool on) { setCapability(GL_BLEND, on); }

void CTzGLRenderer::blendFunc(GLenum source, GLenum destination) { glBlendFunc(source, destination); }

void CTzGLRenderer::setLighting(bool on) { setCapability(GL_LIGHTING, on); }

void CTzGLRenderer::setDepthTest(bool on) { setCapability(GL_DEPTH_TEST, on); }

void CTzGLRenderer::depthFunc(GLenum comparison) { glDepthFunc(comparison); }

void CTzGLRenderer::setStencilTest(bool on) { setCapability(GL_STENCIL_TEST, on); }

void CTzGLRenderer::stencilFunc(GLenum function, GLint reference, GLuint mask)
{
    glStencilFunc(function, reference, mask);
}

// The three actions are for a failed stencil test, a passed stencil but failed depth test, and
// both passed; with the depth test off, the last applies whenever the stencil passes.
void CTzGLRenderer::stencilOp(GLenum fail, GLenum depthFail, GLenum pass) { glStencilOp(fail, depthFail, pass); }

// Needed for lit drawing under a scaled model-view matrix: scaling changes the length of the
// normals, and with it the brightness.
void CTzGLRenderer::setNormalize(bool on) { setCapability(GL_NORMALIZE, on); }

// On leaving selection or feedback mode the answer is the number of hits or values recorded,
// negative if the buffer overflowed.
GLint CTzGLRenderer::renderMode(GLenum mode) { return glRenderMode(mode); }

void CTzGLRenderer::enableClipPlane(int n, const double equation[4])
{
    // The plane keeps points where ax + by + cz + d is at least 0, so {0, 1, 0, 0} keeps y >= 0.
    // GL fixes it in eye space at this call; later matrix changes do not move it.
    glClipPlane(GL_CLIP_PLANE0 + n, equation);
    glEnable(GL_CLIP_PLANE0 + n);
}

void CTzGLRenderer::disableClipPlane(int n) { glDisable(GL_CLIP_PLANE0 + n); }

void CTzGLRenderer::enableFog(double start, double end, const float colour[4])
{
    glEnable(GL_FOG);
    glHint(GL_FOG_HINT, GL_NICEST);
    // Linear fog fades from none at start to full at end: with start 10 and end 50, a point 30
    // units away is half fog. Start and end must differ.
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, float(start));
    glFogf(GL_FOG_END, float(end));
    glFogfv(GL_FOG_COLOR, colour);
}

void CTzGLRenderer::disableFog() { glDisable(GL_FOG); }

// --- Lights -----------------------------------------------------------------------------

void CTzGLRenderer::enableLight(int n) { glEnable(GL_LIGHT0 + n); }

void CTzGLRenderer::disableLight(int n) { glDisable(GL_LIGHT0 + n); }

void CTzGLRenderer::setLightEnabled(int n, bool on) { setCapability(GL_LIGHT0 + n, on); }

void CTzGLRenderer::setLightAttenuation(int n, double constant, double linear, double quadratic)
{
    // GL divides the light by constant + linear * d + quadratic * d * d. With 1, 0 and 0.01, a
    // point 10 units away gets 1 / (1 + 1), half the light.
    glLightf(GL_LIGHT0 + n, GL_CONSTANT_ATTENUATION, float(constant));
    glLightf(GL_LIGHT0 + n, GL_LINEAR_ATTENUATION, float(linear));
    glLightf(GL_LIGHT0 + n, GL_QUADRATIC_ATTENUATION, float(quadratic));
}

void CTzGLRenderer::setPointLight(int n, double x, double y, double z, double ambient,
                                  double diffuse, double specular, double /*shininess*/)
{
    // One grey level per component. The zero alpha does no harm, since a lit vertex takes its
    // alpha from the material's diffuse colour.
    const float a = float(ambient), d = float(diffuse), s = float(specular);
    const float ambientColour[4] = {a, a, a, 0.0f};
    const float diffuseColour[4] = {d, d, d, 0.0f};
    const float specularColour[4] = {s, s, s, 0.0f};
    // The final 1 makes this a light at a place; with 0 GL would treat it as a direction, and
    // attenuation and spot cones would not apply.
    const float lightPosition[4] = {float(x), float(y), float(z), 1.0f};
    glLightfv(GL_LIGHT0 + n, GL_AMBIENT, ambientColour);
    glLightfv(GL_LIGHT0 + n, GL_DIFFUSE, diffuseColour);
    glLightfv(GL_LIGHT0 + n, GL_SPECULAR, specularColour);
    // The light is neither switched on here nor freed of an earlier spot cone: GL keeps the cutoff
    // and direction set by setSpotLight for the same n.
    glLightfv(GL_LIGHT0 + n, GL_POSITION, lightPosition);
}

void CTzGLRenderer::setWhitePointLight(int n, CTzGLVector3 position, double intensity, double shininess)
{
    setPointLight(n, position.x, position.y, position.z, intensity, intensity, intensity, shininess);
}

void CTzGLRenderer::setColoredPointLight(int n, CTzGLVector3 position, const float ambient[4],
                                         const float diffuse[4], const float specular[4],
                                         double /*shininess*/)
{
    const float ambientColour[4] = {ambient[0], ambient[1], ambient[2], 0.0f};
    const float diffuseColour[4] = {diffuse[0], diffuse[1], diffuse[2], 0.0f};
    const float specularColour[4] = {specular[0], specular[1], specular[2], 0.0f};
    const float lightPosition[4] = {float(position.x), float(position.y), float(position.z), 1.0f};
    glLightfv(GL_LIGHT0 + n, GL_AMBIENT, ambientColour);
    glLightfv(GL_LIGHT0 + n, GL_DIFFUSE, diffuseColour);
    glLightfv(GL_LIGHT0 + n, GL_SPECULAR, specularColour);
    glLightfv(GL_LIGHT0 + n, GL_POSITION, lightPosition);
}

void CTzGLRenderer::setSpotLight(int n, CTzGLVector3 position, CTzGLVector3 target, float cutoff,
                                 const float ambient[4], const float diffuse[4],
                                 const float specular[4], double shininess)
{
    // Sets colours and position first; the spot values that follow turn the same light into a
    // cone.
    setColoredPointLight(n, position, ambient, diffuse, specular, shininess);
    // From (0, 5, 0) to target (0, 0, 0) this gives (0, -5, 0); the length does not matter, but
    // the two points must differ. GL transforms it by the same model-view matrix as the position,
    // so that matrix must not change in between.
    const float direction[3] = {float(target.x - position.x), float(target.y - position.y),
                                float(target.z - position.z)};
    glLightfv(GL_LIGHT0 + n, GL_SPOT_DIRECTION, direction);
    // GL accepts a half-angle from 0 to 90 degrees, or 180 for light in all directions. Exponent 0
    // keeps the cone evenly bright from axis to edge.
    glLightf(GL_LIGHT0 + n, GL_SPOT_CUTOFF, cutoff);
    glLightf(GL_LIGHT0 + n, GL_SPOT_EXPONENT, 0.0f);
}

// --- Primitives -------------------------------------------------------------------------

void CTzGLRenderer::drawSphere(double radius, int slices, int stacks)
{
    // Centred on the current origin with the poles on the z axis; the slices run around that axis.
    gluSphere(quadric, radius, slices, stacks);
}

void CTzGLRenderer::drawSphereAt(CTzGLVector3 centre, double radius, int slices, int stacks)
{
    // The push and pop keep the translation from reaching whatever is drawn next. The model-view
    // matrix must be current, or the projection would be shifted instead.
    pushMatrix();
    translate(centre.x, centre.y, centre.z);
    drawSphere(radius, slices, stacks);
    popMatrix();
}

void CTzGLRenderer::drawCylinder(double baseRadius, double topRadius, double height, int slices,
                                 int stacks)
{
    // Stands on z = 0 and reaches to z = height, with both ends open; a top radius of 0 gives a
    // cone.
    gluCylinder(quadric, baseRadius, topRadius, height, slices, stacks);
}

void CTzGLRenderer::drawQuad(CTzGLVector3 a, CTzGLVector3 b, CTzGLVector3 c, CTzGLVector3 d)
{
    drawTexturedQuad(a, b, c, d, 0.0, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0, 1.0);
}

void CTzGLRenderer::drawTexturedQuad(CTzGLVector3 a, CTzGLVector3 b, CTzGLVector3 c,
                                     CTzGLVector3 d, double sa, double ta, double sb, double tb,
                                     double sc, double tc, double sd, double td)
{
    // One face normal from the first three corners, sent with every vertex.
    const CTzGLVector3 n = normalize(triangleNormal(a, b, c));
    // Corner d has no part in the normal, so it should lie in the plane of the other three, and
    // those three must not be on one line.
    const CTzGLVector3 corners[4] = {a, b, c, d};
    const double texCoords[4][2] = {{sa, ta}, {sb, tb}, {sc, tc}, {sd, td}};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glNormal3f(float(n.x), float(n.y), float(n.z));
        glTexCoord2f(float(texCoords[i][0]), float(texCoords[i][1]));
        glVertex3f(float(corners[i].x), float(corners[i].y), float(corners[i].z));
    }
    glEnd();
}

void CTzGLRenderer::drawBox(double x1, double y1, double z1, double x2, double y2, double z2)
{
    typedef CTzGLVector3 V;
    // The corner order decides which way each normal points. Here the first edge runs along +x and
    // the second along -y, whose cross product is -z, out of the box. Swapping the minimum and
    // maximum on one axis turns all six normals inwards. Each face carries the whole texture, and
    // on the four side faces t is 0 at the y2 edge.
    drawQuad(V(x1, y2, z1), V(x2, y2, z1), V(x2, y1, z1), V(x1, y1, z1));  // -z
    drawQuad(V(x2, y2, z2), V(x1, y2, z2), V(x1, y1, z2), V(x2, y1, z2));  // +z
    drawQuad(V(x1, y2, z2), V(x1, y2, z1), V(x1, y1, z1), V(x1, y1, z2));  // -x
    drawQuad(V(x2, y2, z1), V(x2, y2, z2), V(x2, y1, z2), V(x2, y1, z1));  // +x
    drawQuad(V(x1, y2, z2), V(x2, y2, z2), V(x2, y2, z1), V(x1, y2, z1));  // +y
    drawQuad(V(x2, y1, z2), V(x1, y1, z2), V(x1, y1, z1), V(x2, y1, z1));  // -y
}

void CTzGLRenderer::drawBillboard(float size)
{
    // The rows of the model-view matrix's rotation part are the eye's right and up axes
    // expressed in the current object space, so the square faces the eye under any rotation.
    const float half = size * 0.5f;
    // GL stores matrices by column, so a row is read with a stride of 4: elements 0, 4 and 8 are
    // the right axis, 1, 5 and 9 the up axis. Rows undo the rotation only while the matrix has no
    // scale. Under an identity matrix and size 2, half is 1 and the first corner is (1, 1, 0).
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const float rx = m[0] * half, ry = m[4] * half, rz = m[8] * half;
    const float ux = m[1] * half, uy = m[5] * half, uz = m[9] * half;
    // No normal is sent, so with lighting on the square is lit by whatever normal was last set.
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(rx + ux, ry + uy, rz + uz);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(ux - rx, uy - ry, uz - rz);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-rx - ux, -ry - uy, -rz - uz);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(rx - ux, ry - uy, rz - uz);
    glEnd();
}

void CTzGLRenderer::drawBillboardAt(CTzGLVector3 centre, float size)
{
    // Only the origin moves; drawBillboard then reads back the translated matrix, whose rotation
    // part is unchanged.
    pushMatrix();
    translate(centre.x, centre.y, centre.z);
    drawBillboard(size);
    popMatrix();
}

void CTzGLRenderer::drawBitmapText(const char* text)
{
    if (!text)
        return;
    // Each glyph moves the raster position on by its own width, which sets the next one beside it.
    // The cast keeps bytes above 127 from becoming negative character codes where char is signed.
    for (const char* c = text; *c; ++c)
        glutBitmapCharacter(GLUT_BITMAP_HELVETICA_18, static_cast<unsigned char>(*c));
}

// --- Diagnostics ------------------------------------------------------------------------

void CTzGLRenderer::checkGLError(const char* name)
{
    const char* what = nullptr;
    // Reading the error also clears it, so the one reported may come from any GL call since the
    // last check. The name goes to printf as a string and must not be null.
    switch (glGetError()) {
    case GL_INVALID_ENUM: what = "INVALID ENUM"; break;
    case GL_INVALID_VALUE: what = "INVALID VALUE"; break;
    case GL_INVALID_OPERATION: what = "INVALID OPERATION"; break;
    case GL_STACK_OVERFLOW: what = "STACK OVERFLOW"; break;
    case GL_STACK_UNDERFLOW: what = "STACK UNDERFLOW"; break;
    case GL_OUT_OF_MEMORY: what = "OUT OF MEMORY"; break;
    default: return;  // no error, or a code without a line
    }
    std::printf("Error from '%s': %s\n", name, what);
}

}  // namespace Tz::OpenGL
