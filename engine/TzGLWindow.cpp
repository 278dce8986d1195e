// Window shell: video mode, main loop and event handling.
#include "engine/TzGLWindow.h"

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/TzGLClock.h"
#include "engine/TzGLContextObject.h"
#include "engine/TzGLDisplayOffer.h"
#include "engine/TzGLImageReader.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLTexture.h"

namespace Tz::OpenGL {

namespace {
bool isKeySymbol(int key) { return key >= 0 && key < CTzGLWindow::kKeyCount; }

// Alt with Enter or keypad Enter, whatever else is held (Caps Lock, Num Lock).
bool isModeSwitchKey(const SDL_keysym& key)
{
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
}

MouseButton mouseButtonOf(Uint8 sdlButton)
{
    return sdlButton >= 1 && sdlButton <= 5 ? static_cast<MouseButton>(sdlButton) : MouseButton::none;
}

const int kIconOpaqueAlpha = 128;  // alpha from which an icon pixel shows (0..255)

// Hands the window manager the icon in a TGA file: SDL wants rows top first and a one-bit mask,
// the file holds rows bottom first with alpha (a 24-bit file is opaque throughout).
void setWindowIcon(const char* path)
{
    TgaImage image;
    if (const char* failure = readTextureFile(path, image)) {
        std::fprintf(stderr, "Unable to load the window icon %s: %s\n", path, failure);
        return;
    }
    const int bytesPerPixel = image.bitsPerPixel / 8;
    const int maskRowBytes = (image.width + 7) / 8;
    // Bytes R, G, B, A in memory, whatever the machine's byte order.
    SDL_Surface* icon = SDL_CreateRGBSurface(SDL_SWSURFACE, image.width, image.height, 32,
                                             SDL_SwapLE32(0x000000FF), SDL_SwapLE32(0x0000FF00),
                                             SDL_SwapLE32(0x00FF0000), SDL_SwapLE32(0xFF000000));
    if (!icon)
        return;
    std::vector<Uint8> mask(static_cast<std::size_t>(maskRowBytes) * image.height, 0);
    for (int row = 0; row < image.height; ++row) {
        const unsigned char* from =
            &image.pixels[static_cast<std::size_t>(image.height - 1 - row) * image.width * bytesPerPixel];
        Uint8* to = static_cast<Uint8*>(icon->pixels) + row * icon->pitch;
        for (int x = 0; x < image.width; ++x, from += bytesPerPixel, to += 4) {
            const Uint8 alpha = bytesPerPixel == 4 ? from[3] : 255;
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = alpha;
            if (alpha >= kIconOpaqueAlpha)
                mask[row * maskRowBytes + x / 8] |= Uint8(0x80 >> (x % 8));
        }
    }
    SDL_WM_SetIcon(icon, mask.data());  // the window manager keeps its own copy
    SDL_FreeSurface(icon);
}

// What SDL reads from the environment when its video starts, set before every start.
void prepareSdlEnvironment()
{
    // The renderer draws through GLX: SDL is given its X11 driver unless the environment names
    // another. On a text console, or over a remote shell without a forwarded display, SDL 1.2
    // would fall back to a character-graphics driver, which takes the terminal over and can
    // never give an OpenGL window.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    // A Wayland driver (sdl12-compat over SDL 2 has one) makes an EGL context, which the GLX
    // build of GLEW cannot use: with an X display at hand (XWayland), that is used instead.
    const char* display = std::getenv("DISPLAY");
    if (std::strcmp(std::getenv("SDL_VIDEODRIVER"), "wayland") == 0 && display && *display) {
        std::fprintf(stderr, "SDL_VIDEODRIVER=wayland: OpenGL is drawn through GLX here, so the "
                             "window opens on the X display %s instead\n",
                     display);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    // sdl12-compat (the SDL 1.2 interface over SDL 2) by default gives a GL program a
    // framebuffer object as its window and scales that to the real window at each swap. It
    // redirects a bind of framebuffer 0 there only through the pointer SDL_GL_GetProcAddress
    // hands out, while the engine binds through GLEW's: every render target would unbind to
    // the real window and be covered at the swap. Classic SDL 1.2 reads no such setting.
    setenv("SDL12COMPAT_OPENGL_SCALING", "0", 1);
}

}  // namespace

// Starts SDL's video, then its audio apart: SDL 2 (under sdl12-compat) fails a joint start
// when the audio driver cannot start and shuts video down with it. Without audio the game
// plays silently and the mixer says so in its own line. The X11 driver failing means there is
// no display, and the player is told so in one line. lineEnd ends SDL's own failure line ("" or
// "\n").
bool CTzGLWindow::startSdl(const char* lineEnd)
{
    prepareSdlEnvironment();
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        return true;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO) && std::strcmp(std::getenv("SDL_VIDEODRIVER"), "x11") == 0) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "No display: %s%s; an X display with OpenGL is needed (a desktop "
                             "session, or ssh -X)\n",
                     display && *display ? "cannot open the X display " : "DISPLAY is not set",
                     display && *display ? display : "");
    } else {
        std::fprintf(stderr, "Unable to init SDL: %s%s", SDL_GetError(), lineEnd);
    }
    // sdl12-compat counts a subsystem that failed to start as started, SDL_Quit leaves it so,
    // and a later SDL_Init would then succeed without it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    return false;
}

int CTzGLWindow::startSdlOnDisplay(Uint32 flags)
{
    const int attempts = 10;
    prepareSdlEnvironment();
    int status = -1;
    int delayMs = 50;
    for (int attempt = 0; attempt < attempts && status != 0; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            delayMs *= 2;
        }
        status = SDL_Init(flags);
        if (status != 0)
            SDL_QuitSubSystem(flags);  // see startSdl: else the next attempt "succeeds"
    }
    return status;
}

CTzGLWindow* CTzGLWindow::open(const char* caption, int width, int height, bool fullScreen,
                                const char* iconPath)
{
    if (!startSdl("\n"))
        return nullptr;
    // The size the dialog would have preset, -1 resolved against the listed modes.
    const CTzGLDisplayOffer offer(SDL_ListModes(nullptr, SDL_FULLSCREEN | SDL_HWSURFACE), width,
                                  height);
    return new CTzGLWindow(caption, offer.width, offer.height, fullScreen, iconPath);
}

CTzGLWindow::CTzGLWindow(const char* caption, int width, int height, bool fullScreen,
                         const char* iconPath)
    : quitRequested(false),
      screenshotRequested(false),
      pictureLost(true),
      pictureKept(false),
      focusLost(false),
      surface(nullptr),
      drawable(false),
      title(),
      width(width),
      height(height),
      fullScreen(fullScreen),
      keyDown(),
      keyPressed(),
      keyStruck(),
      stickAxes(),
      firstStickAxes(),
      buttonDown(),
      renderer(nullptr)
{
    std::snprintf(title, sizeof title, "%s", caption ? caption : "");
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // One buffer swap per refresh where the driver offers the choice: no frame is drawn that
    // the screen could never show.
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 1);
    if (iconPath)
        setWindowIcon(iconPath);  // SDL takes the icon only before the video mode is set
    setVideoMode();
    SDL_WM_SetCaption(title, nullptr);
    std::memset(keyDown, 0, sizeof keyDown);
    std::memset(keyPressed, 0, sizeof keyPressed);
    std::memset(keyStruck, 0, sizeof keyStruck);
    renderer = new CTzGLRenderer();
    renderer->fitLayout(width, height);
    applyViewport();
}

CTzGLWindow::~CTzGLWindow()
{
    if (surface) {
        // The context ends with SDL: an object that outlives the window finds no names left
        // to delete, and makes no GL call without a context.
        CTzGLContextObject::releaseAll();
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    SDL_Quit();
    delete renderer;
    renderer = nullptr;
}

void CTzGLWindow::setVideoMode()
{
    drawable = false;
    Uint32 flags = SDL_OPENGL | SDL_RESIZABLE;
    if (fullScreen)
        flags |= SDL_FULLSCREEN;
    surface = SDL_SetVideoMode(width, height, 0, flags);  // depth 0: the desktop's
    if (!surface) {
        std::fprintf(stderr, "Unable to set %dx%d video: %s\n", width, height, SDL_GetError());
        return;
    }
    // The extension entry points (multitexture, framebuffer objects, occlusion queries) can
    // only be looked up once a context exists. Texture units and the terrain's two texture
    // coordinates need multitexture from the first loaded asset on: without it, nothing draws.
    const GLenum glewStatus = glewInit();
    if (glewStatus != GLEW_OK) {
        // Most likely a context that is not GLX (see prepareSdlEnvironment): say what to change.
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        const bool otherDriver = driver && std::strcmp(driver, "x11") != 0;
        std::fprintf(stderr, "Unable to load OpenGL extensions: %s%s\n",
                     reinterpret_cast<const char*>(glewGetErrorString(glewStatus)),
                     otherDriver ? "; OpenGL is drawn through GLX: set SDL_VIDEODRIVER=x11 "
                                   "with an X display (XWayland on Wayland)"
                                 : "");
        return;
    }
    if (!glActiveTexture || !glMultiTexCoord2f) {
        const GLubyte* version = glGetString(GL_VERSION);
        std::fprintf(stderr, "Unable to draw: OpenGL %s has no multitexture\n",
                     version ? reinterpret_cast<const char*>(version) : "?");
        return;
    }
    drawable = true;
}

// --- Main loop --------------------------------------------------------------------------

void CTzGLWindow::run()
{
    quitRequested = false;
    for (;;) {
        renderFrame();
        // Checked after drawing: a quit requested while handling events still gets one frame.
        if (quitRequested)
            return;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handleEvent(event);
    }
}

void CTzGLWindow::idleUntil(Uint32 ticks)
{
    for (;;) {
        SDL_Event event;
        while (!quitRequested && SDL_PollEvent(&event))
            handleEvent(event);
        const Sint32 left = Sint32(ticks - CTzGLClock::ticks());
        if (quitRequested || CTzGLClock::isFrozen() || left <= 0)
            return;
        SDL_Delay(Uint32(std::min<Sint32>(left, kIdleSliceMs)));
    }
}

void CTzGLWindow::renderFrame()
{
    if (!frameCallback)
        return;
    pictureKept = false;
    frameCallback(this, renderer);
    if (pictureKept)
        return;  // the last swapped picture stands; a screenshot waits for a drawn frame
    // The screenshot is read from the finished back buffer just before it is shown: software
    // renderers such as Mesa's llvmpipe answer a read of the front buffer with black, and the
    // front buffer may be covered by other windows.
    if (screenshotRequested) {
        screenshotRequested = false;
        Tz::OpenGL::saveScreenshot(width, height);  // an unwritable file is skipped
    }
    SDL_GL_SwapBuffers();
    pictureLost = false;
    lastSwapTicks = CTzGLClock::ticks();
}

void CTzGLWindow::handleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        const int key = event.key.keysym.sym;
        // The switch belongs to the window: its Enter is no press the game or a menu sees.
        if (down && isModeSwitchKey(event.key.keysym)) {
            toggleFullScreen();
            break;
        }
        if (keyCallback)
            keyCallback(this, renderer, down, key);
        // Exactly Right Alt: with Caps Lock, Num Lock or another modifier also set, Escape
        // reaches the game as an ordinary key.
        if (down && key == SDLK_ESCAPE && event.key.keysym.mod == KMOD_RALT)
            quitRequested = true;
        else if (down && key == SDLK_F12)
            screenshotRequested = true;
        setKey(key, down);
        break;
    }
    case SDL_JOYAXISMOTION:
        if (event.jaxis.which == 0 && event.jaxis.axis < kStickAxes) {
            const float value = std::max(-1.0f, event.jaxis.value / 32767.0f);
            stickAxes[event.jaxis.axis] = value;
            if (!firstStickAxes[event.jaxis.axis])
                firstStickAxes[event.jaxis.axis] = value;
        }
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (event.jbutton.which == 0 && event.jbutton.button < kStickButtons)
            setButton(event.jbutton.button, event.type == SDL_JOYBUTTONDOWN);
        break;
    case SDL_MOUSEMOTION:
        if (mouseCallback)
            mouseCallback(this, renderer, MouseEventKind::motion, MouseButton::none,
                          event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button >= 1 && event.button.button <= 8) {
            const Uint8 bit = Uint8(1u << (event.button.button - 1));
            if (event.type == SDL_MOUSEBUTTONDOWN)
                mouseButtonsDown |= bit;
            else
                mouseButtonsDown &= Uint8(~bit);
        }
        if (mouseCallback)
            mouseCallback(this, renderer,
                          event.type == SDL_MOUSEBUTTONDOWN ? MouseEventKind::buttonDown
                                                            : MouseEventKind::buttonUp,
                          mouseButtonOf(event.button.button), event.button.x, event.button.y);
        break;
    case SDL_ACTIVEEVENT:
        // Focus back before any step read the loss: a blip (switching modes can move the focus
        // between SDL's own windows), not a player who went elsewhere.
        if (event.active.state & SDL_APPINPUTFOCUS) {
            if (event.active.gain) {
                focusLost = false;
            } else {
                loseFocus();
                releaseMouseButtons();
            }
        }
        break;
    case SDL_QUIT:
        quitRequested = true;
        break;
    case SDL_VIDEORESIZE:
        // The mode is not set again; the next applyViewport() uses the new size.
        width = event.resize.w;
        height = event.resize.h;
        renderer->fitLayout(width, height);
        pictureLost = true;
        break;
    case SDL_VIDEOEXPOSE:
        pictureLost = true;  // the window system may have dropped what the window showed
        break;
    default:
        break;  // hat, ball and system events mean nothing to the shell
    }
}

void CTzGLWindow::releaseMouseButtons()
{
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    for (Uint8 button = 1; button <= 8; ++button) {
        const Uint8 bit = Uint8(1u << (button - 1));
        if (!(mouseButtonsDown & bit))
            continue;
        mouseButtonsDown &= Uint8(~bit);
        if (mouseCallback)
            mouseCallback(this, renderer, MouseEventKind::buttonUp, mouseButtonOf(button), x, y);
    }
}

void CTzGLWindow::requestQuit() { quitRequested = true; }

bool CTzGLWindow::quitWasRequested() const { return quitRequested; }

// --- Still pictures ---------------------------------------------------------------------

void CTzGLWindow::keepPicture() { pictureKept = true; }

bool CTzGLWindow::pictureWanted() const { return pictureLost || screenshotRequested; }

// --- Callbacks --------------------------------------------------------------------------

void CTzGLWindow::setFrameCallback(FrameCallback callback) { frameCallback = std::move(callback); }

void CTzGLWindow::setKeyCallback(KeyCallback callback) { keyCallback = std::move(callback); }

void CTzGLWindow::setMouseCallback(MouseCallback callback) { mouseCallback = std::move(callback); }

void CTzGLWindow::setModeCallback(ModeCallback callback) { modeCallback = std::move(callback); }

// --- Keys -------------------------------------------------------------------------------

bool CTzGLWindow::isKeyDown(int key) const { return isKeySymbol(key) && keyDown[key]; }

bool CTzGLWindow::wasKeyDown(int key) const
{
    return isKeySymbol(key) && (keyDown[key] || keyStruck[key]);
}

bool CTzGLWindow::wasKeyPressed(int key)
{
    if (!isKeySymbol(key))
        return false;
    const bool pressed = keyPressed[key];
    keyPressed[key] = false;
    return pressed;
}

void CTzGLWindow::endStep()
{
    std::memset(keyPressed, 0, sizeof keyPressed);
    std::memset(keyStruck, 0, sizeof keyStruck);
    focusLost = false;
}

bool CTzGLWindow::wasFocusLost()
{
    const bool lost = focusLost;
    focusLost = false;
    return lost;
}

void CTzGLWindow::loseFocus() { focusLost = true; }

void CTzGLWindow::strikeKey(int key)
{
    if (isKeySymbol(key))
        keyPressed[key] = keyStruck[key] = true;
}

void CTzGLWindow::setKey(int key, bool down)
{
    // A release ends only the hold: the press stays for the next step to read.
    if (!isKeySymbol(key))
        return;
    keyDown[key] = down;
    if (down)
        strikeKey(key);
}

// --- Joystick ---------------------------------------------------------------------------

float CTzGLWindow::stickAxis(int axis) const
{
    return axis >= 0 && axis < kStickAxes ? stickAxes[axis] : 0.0f;
}

std::optional<float> CTzGLWindow::firstStickAxis(int axis) const
{
    return axis >= 0 && axis < kStickAxes ? firstStickAxes[axis] : std::nullopt;
}

void CTzGLWindow::setButtonKeys(int button, std::vector<int> keys)
{
    if (button < 0 || button >= kStickButtons)
        return;
    setButton(button, false);  // nothing stays held by a button that now means other keys
    buttonKeys[button] = std::move(keys);
}

void CTzGLWindow::setButton(int button, bool down)
{
    if (buttonDown[button] == down)
        return;
    buttonDown[button] = down;
    for (int key : buttonKeys[button])
        setKey(key, down);
}

void CTzGLWindow::releaseStick()
{
    for (float& axis : stickAxes)
        axis = 0;
    for (std::optional<float>& first : firstStickAxes)
        first.reset();
    for (int button = 0; button < kStickButtons; ++button)
        setButton(button, false);
}

CTzGLWindow::InputState CTzGLWindow::inputState() const
{
    InputState state;
    std::copy(std::begin(keyDown), std::end(keyDown), state.keyDown);
    std::copy(std::begin(keyPressed), std::end(keyPressed), state.keyPressed);
    std::copy(std::begin(keyStruck), std::end(keyStruck), state.keyStruck);
    std::copy(std::begin(stickAxes), std::end(stickAxes), state.stickAxes);
    std::copy(std::begin(firstStickAxes), std::end(firstStickAxes), state.firstStickAxes);
    std::copy(std::begin(buttonDown), std::end(buttonDown), state.buttonDown);
    std::copy(std::begin(buttonKeys), std::end(buttonKeys), state.buttonKeys);
    state.focusLost = focusLost;
    return state;
}

void CTzGLWindow::setInputState(const InputState& state)
{
    std::copy(std::begin(state.keyDown), std::end(state.keyDown), keyDown);
    std::copy(std::begin(state.keyPressed), std::end(state.keyPressed), keyPressed);
    std::copy(std::begin(state.keyStruck), std::end(state.keyStruck), keyStruck);
    std::copy(std::begin(state.stickAxes), std::end(state.stickAxes), stickAxes);
    std::copy(std::begin(state.firstStickAxes), std::end(state.firstStickAxes), firstStickAxes);
    std::copy(std::begin(state.buttonDown), std::end(state.buttonDown), buttonDown);
    std::copy(std::begin(state.buttonKeys), std::end(state.buttonKeys), buttonKeys);
    focusLost = state.focusLost;
}

// --- Size and state ---------------------------------------------------------------------

int CTzGLWindow::getWidth() const { return width; }

int CTzGLWindow::getHeight() const { return height; }

bool CTzGLWindow::isFullScreen() const { return fullScreen; }

void CTzGLWindow::toggleFullScreen()
{
    // SDL's own switch keeps the GL context, but it is not offered everywhere (its answer
    // says so), and it keeps the size the mode was set at, which a resize since has left
    // behind; setting the mode again works wherever the mode exists.
    const bool sameSize = surface && surface->w == width && surface->h == height;
    if (sameSize && SDL_WM_ToggleFullScreen(surface) == 1) {
        fullScreen = !fullScreen;
        pictureLost = true;
    } else if (surface) {
        resetVideoMode(!fullScreen);
    }
    if (modeCallback)
        modeCallback(this);
}

bool CTzGLWindow::resetVideoMode(bool full)
{
    // Every name goes back while the context that made it is current: whether or not SDL
    // keeps that context, nothing of it is left behind, and nothing is deleted from a new one.
    CTzGLContextObject::releaseAll();
    const bool previous = fullScreen;
    fullScreen = full;
    setVideoMode();
    const bool granted = surface != nullptr;
    if (!granted && full != previous) {
        fullScreen = previous;  // the refused mode has said so; the one before still works
        setVideoMode();
    }
    pictureLost = true;
    if (!surface) {
        std::fprintf(stderr, "Unable to set a video mode again: quitting\n");
        quitRequested = true;
        return false;
    }
    CTzGLContextObject::recreateAll();
    applyViewport();
    return granted;
}

CTzGLRenderer* CTzGLWindow::getRenderer() const { return renderer; }

bool CTzGLWindow::isOpen() const { return surface != nullptr; }

bool CTzGLWindow::canDraw() const { return drawable; }

// --- Viewport and projection ------------------------------------------------------------

void CTzGLWindow::warpMouseToCentre()
{
    if (!pointerLeftAlone)
        SDL_WarpMouse(Uint16(width / 2), Uint16(height / 2));
}

void CTzGLWindow::showCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

void CTzGLWindow::applyViewport()
{
    renderer->setViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    applyWindowPerspective();
    glMatrixMode(GL_MODELVIEW);
}

void CTzGLWindow::applyWindowPerspective() { renderer->applyPerspective(double(width) / height); }


}  // namespace Tz::OpenGL
