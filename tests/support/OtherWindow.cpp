// Test helper: the focus moved between the game's window and another, and the input sent there.
#include "support/OtherWindow.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>  // Xlib comes with it

#include <chrono>
#include <thread>

namespace {

const std::chrono::seconds kPatience(10);
const std::chrono::milliseconds kPoll(5);
const int kSide = 64;  // pixels: this window's width and height

}  // namespace

struct OtherWindow::Connection {
    Display* display = nullptr;  // owned
    Window game = 0;        // SDL's top-level window: it takes the focus and the key events
    Window gameInput = 0;   // SDL's drawing window: it takes the mouse's events
    Window own = 0;         // owned; 0 until shown

    // One key or button event into a window, sent as the server would deliver it; to the
    // window's maker (no event mask), which for the game's windows is SDL.
    void send(Window to, int type, unsigned int detail)
    {
        XEvent event = {};
        XKeyEvent& key = event.xkey;  // the button event lays its fields out alike
        key.type = type;
        key.display = display;
        key.window = to;
        key.root = DefaultRootWindow(display);
        key.time = CurrentTime;
        key.x = key.y = 1;
        key.same_screen = True;
        if (type == ButtonPress || type == ButtonRelease)
            event.xbutton.button = detail;
        else
            key.keycode = detail;
        XSendEvent(display, to, False, 0, &event);
        XSync(display, False);
    }
    unsigned int keycode(const char* name) const
    {
        return XKeysymToKeycode(display, XStringToKeysym(name));
    }
    void focus(Window window)
    {
        XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
    }
};

OtherWindow::OtherWindow() : x(new Connection())
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11)
        return;
    x->display = XOpenDisplay(nullptr);
    if (!x->display)
        return;
    // SDL 1.2 draws in a window inside the window manager's; SDL 2 (under sdl12-compat) has
    // one window for both and names only that.
    x->gameInput = info.info.x11.window;
    x->game = info.info.x11.wmwindow ? info.info.x11.wmwindow : info.info.x11.window;
    const Window own = XCreateSimpleWindow(x->display, DefaultRootWindow(x->display), 0, 0,
                                           kSide, kSide, 0, 0, 0);
    XSelectInput(x->display, own, StructureNotifyMask);
    XMapWindow(x->display, own);
    XFlush(x->display);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    XEvent event;
    while (std::chrono::steady_clock::now() < deadline) {
        if (XCheckTypedWindowEvent(x->display, own, MapNotify, &event)) {
            x->own = own;
            return;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

OtherWindow::~OtherWindow()
{
    if (!x->display)
        return;
    x->focus(PointerRoot);
    if (x->own)
        XDestroyWindow(x->display, x->own);
    XCloseDisplay(x->display);
}

bool OtherWindow::ready() const { return x->own != 0; }

void OtherWindow::focusGame() { x->focus(x->game); }

void OtherWindow::focusHere() { x->focus(x->own); }

void OtherWindow::pressKeyInGame(const char* key) { x->send(x->game, KeyPress, x->keycode(key)); }

void OtherWindow::releaseKeyHere(const char* key) { x->send(x->own, KeyRelease, x->keycode(key)); }

void OtherWindow::pressButtonInGame(unsigned int button)
{
    x->send(x->gameInput, ButtonPress, button);
}

void OtherWindow::releaseButtonHere(unsigned int button)
{
    x->send(x->own, ButtonRelease, button);
}
