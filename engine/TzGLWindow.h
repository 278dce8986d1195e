// The engine's window: SDL video mode, GL context, key state and the main loop.
#pragma once

#include <SDL/SDL.h>

#include <functional>
#include <optional>
#include <vector>

namespace Tz::OpenGL {

class CTzGLRenderer;

// Kind of a mouse event handed to the mouse callback.
enum class MouseEventKind {
    motion = 1,      // pointer moved; x, y absolute
    buttonDown = 2,  // a button went down
    buttonUp = 4,    // a button came up
};

// Button of a mouse event: SDL's numbers 1 to 5; anything else, and every motion, is none.
enum class MouseButton {
    none = 0,
    left = 1,
    middle = 2,
    right = 3,
    wheelUp = 4,
    wheelDown = 5,
};

// CTzGLWindow: owns the SDL video surface with its OpenGL context and the renderer, keeps
// per-key state the game polls, and runs the main loop: one frame callback per pass, then
// every queued event. It knows nothing of the game and talks to it only through the three
// callbacks the program entry installs. Created once after SDL has started (the static
// create() also runs the display dialog); the destructor shuts SDL down. It handles two keys
// itself: Right-Alt+Escape quits, F12 saves a screenshot, Alt+Enter switches between full
// screen and a window of the same size.
class CTzGLWindow {
public:
    // Key symbols are SDL 1.2 SDLKey values, 0 to SDLK_LAST - 1.
    static const int kKeyCount = SDLK_LAST;  // 323
    static constexpr Sint32 kIdleSliceMs = 2;    // longest sleep of idleUntil between two event checks

    using FrameCallback = std::function<void(CTzGLWindow* window, CTzGLRenderer* renderer)>;
    using KeyCallback =
        std::function<void(CTzGLWindow* window, CTzGLRenderer* renderer, bool down, int key)>;
    using MouseCallback = std::function<void(CTzGLWindow* window, CTzGLRenderer* renderer,
                                             MouseEventKind kind, MouseButton button, int x, int y)>;
    using ModeCallback = std::function<void(CTzGLWindow* window)>;

    // Starts SDL, runs the display dialog and opens the confirmed mode (TzGLWindowDialog.cpp,
    // in the library tzgl_dialog: the only part that needs the dialog toolkit); null on failure or
    // cancel, and then *cancelled (when given) tells which: true only for the player's Cancel.
    // SDL starts on its X11 driver unless SDL_VIDEODRIVER names another; without a display
    // that fails with one line on standard error.
    // iconPath: a TGA file for the window manager's icon (alpha from half up shows); null for
    // none. A file that cannot be read is reported and the window opens without an icon.
    static CTzGLWindow* create(const char* caption, int width, int height, bool fullScreen,
                               const char* iconPath = nullptr, bool* cancelled = nullptr);
    // As create, without the dialog: the requested mode at once (-1 as create resolves it).
    // Null when SDL failed to start; a refused mode gives a window that is not open.
    static CTzGLWindow* open(const char* caption, int width, int height, bool fullScreen,
                             const char* iconPath = nullptr);

    // Starts the SDL subsystems in flags on the X11 display (SDL would otherwise fall back to
    // a text-mode driver without GL), trying again while the display drops the new connection:
    // an X server started without -noreset resets whenever its last client leaves and drops
    // the clients that connect meanwhile (on a loaded machine for seconds). Waits between
    // attempts double from 50 ms, about 25 s in all. Answers as SDL_Init: 0 on success. For
    // tools that open windows on their own (tests, benchmarks); the game reports a failure to
    // the player at once.
    static int startSdlOnDisplay(Uint32 flags);

    CTzGLWindow(const char* caption, int width, int height, bool fullScreen,
                const char* iconPath = nullptr);  // SDL already started
    ~CTzGLWindow();  // releases every GL object's names (CTzGLContextObject) while its
                     // context is current, frees the surface, shuts SDL down, deletes the
                     // renderer

    // Main loop
    void run();          // returns once a quit was requested; one more frame runs after the request
    void renderFrame();  // frame callback, F12's screenshot if one is due, then buffer swap;
                         // nothing without a callback, and neither after keepPicture()
    Uint32 swapReturnedTicks() const { return lastSwapTicks; }  // clock reading (ms) as the
                                                                // last buffer swap returned
    void handleEvent(const SDL_Event& event);  // one queued event: keys, mouse, focus, quit,
                                               // resize
    // Sleeps until the clock reads ticks (ms), handling events as they arrive, in slices
    // short enough that input is never late by more than one of them. Returns at once once a
    // quit is requested, and on a frozen clock (tests move it by hand).
    void idleUntil(Uint32 ticks);
    void requestQuit();
    bool quitWasRequested() const;

    // Still pictures. A frame callback that finds its screen unchanged may draw nothing and
    // call keepPicture(): renderFrame then neither swaps nor saves, and the window goes on
    // showing the last swapped picture. pictureWanted() tells when that is not enough: until
    // a frame is swapped after the window opened, was exposed or resized, or while F12's
    // screenshot waits for a frame.
    void keepPicture();
    bool pictureWanted() const;

    // Callbacks (installed by the program entry; an empty one is skipped)
    void setFrameCallback(FrameCallback callback);
    void setKeyCallback(KeyCallback callback);
    void setMouseCallback(MouseCallback callback);
    void setModeCallback(ModeCallback callback);  // after Alt+Enter switched the mode

    // Keys. Events arrive between frames and a frame runs any number of fixed steps, so a
    // press is kept for the first step that runs after it: the game calls endStep() at the
    // end of each step, and a press nobody read in that step is gone.
    //
    //   events:  Up down, Up up       a down                (a still held)
    //   steps:                   [ step 1 ]          [ step 2 ]            [ step 3 ]
    //   wasKeyPressed(Up):          true
    //   wasKeyPressed(a):                               true                 false
    bool isKeyDown(int key) const;  // held now
    bool wasKeyDown(int key) const; // held now, or pressed since the last step ended: a key read
                                    // as held (fire) sees a tap shorter than a step once
    bool wasKeyPressed(int key);    // pressed since the last step ended and not yet read;
                                    // consumes the latch, so one press acts once
    void endStep();                 // a fixed step has ended: presses it did not read expire
    void strikeKey(int key);        // a press without a hold, as if the key were tapped
    // The keyboard focus went to another window: kept like a press, for the first step that
    // runs after it (read by wasFocusLost, gone at the step's end if unread); forgotten if the
    // focus comes back before a step reads it. Nothing stays held by the loss: SDL lets the
    // keys go (their key-ups follow the loss), and a mouse button still down is let go here,
    // through the mouse callback where the pointer is: SDL releases buttons only when the
    // window is iconified, and the button may well come up in the other window.
    bool wasFocusLost();            // consumes the latch
    void loseFocus();               // latches a focus loss, as the window's event does

    // Joystick 0, from its events; a device that was not opened sends none, and then every
    // axis reads 0. A button can stand for keys: while it is down they are held, and its
    // press is their press, exactly as from the keyboard.
    static constexpr int kStickAxes = 8;
    static constexpr int kStickButtons = 32;
    float stickAxis(int axis) const;  // -1 to 1 (SDL's -32768 reads -1); 0 beyond kStickAxes
    // The first value the axis reported, as stickAxis reads it; none before its first event.
    // SDL 1.2 reads every axis as 0 until it moves, so only this tells where it rests.
    std::optional<float> firstStickAxis(int axis) const;
    void setButtonKeys(int button, std::vector<int> keys);  // replaces what the button stood for
    void releaseStick();  // the device is gone: axes to the centre and unreported, every
                          // button let go

    // Everything above that a fixed step reads, as one value: the keys' three states, the
    // stick's axes and buttons and what each button stands for. A recording takes it just
    // before each step and its playback puts it back, so the step reads the recorded input
    // whatever the real devices do meanwhile.
    struct InputState {
        bool keyDown[kKeyCount];
        bool keyPressed[kKeyCount];
        bool keyStruck[kKeyCount];
        float stickAxes[kStickAxes];
        std::optional<float> firstStickAxes[kStickAxes];
        bool buttonDown[kStickButtons];
        std::vector<int> buttonKeys[kStickButtons];
        bool focusLost;  // the keyboard focus went away since the last step ended
    };
    InputState inputState() const;
    void setInputState(const InputState& state);

    // Size and state
    int getWidth() const;   // pixels, follows resizes
    int getHeight() const;  // pixels
    bool isFullScreen() const;
    // Full screen and back at the current size, as Alt+Enter does: SDL's own switch where it
    // works, else resetVideoMode. Then the mode callback, also when nothing changed.
    void toggleFullScreen();
    // Sets the video mode again at the current size, full screen or not, and rebuilds every GL
    // object (CTzGLContextObject), since SDL may have dropped the GL context with the old mode.
    // A mode refused falls back to the one before; false when the new mode was refused. With
    // neither mode, the window is no longer open and a quit is requested (one line says why).
    bool resetVideoMode(bool fullScreen);
    CTzGLRenderer* getRenderer() const;
    bool isOpen() const;   // the video mode was set
    bool canDraw() const;  // open, and the extension loader found the multitexture entry points

    // Viewport and projection
    void warpMouseToCentre();        // pointer to (width / 2, height / 2), integer halves;
                                     // nothing while the pointer is left alone
    // While set, the program moves the player's pointer nowhere (a recording plays back).
    void leavePointerAlone(bool alone) { pointerLeftAlone = alone; }
    void showCursor(bool shown);     // the system's pointer over the window
    void applyViewport();            // viewport = whole window; projection = window perspective; model-view current
    void applyWindowPerspective();   // renderer's perspective with aspect width / height

private:
    // Starts SDL's video and audio; false after one line on standard error, which lineEnd
    // ends ("" or "\n") when it is SDL's own.
    static bool startSdl(const char* lineEnd);
    void setVideoMode();
    void setKey(int key, bool down);         // key symbol held or let go, with its latches
    void setButton(int button, bool down);   // the keys the button stands for
    void releaseMouseButtons();              // a button-up callback for each button still down

    bool quitRequested;        // the loop ends after the current pass
    bool screenshotRequested;  // F12 seen: the next frame is saved as it goes on screen
    bool pictureLost;          // the window shows no swapped picture (new, exposed, resized)
    bool pictureKept;          // the current frame callback drew nothing: no swap
    bool focusLost;            // the keyboard focus went away since the last step ended
    Uint32 lastSwapTicks = 0;  // ms, see swapReturnedTicks
    bool pointerLeftAlone = false;  // see leavePointerAlone
    SDL_Surface* surface;      // video surface; null when the mode was refused
    bool drawable;             // the context offers multitexture (see canDraw)
    char title[512];           // caption
    int width, height;         // pixels
    bool fullScreen;
    bool keyDown[kKeyCount];     // true while held
    bool keyPressed[kKeyCount];  // set on press; cleared by wasKeyPressed and at the step's end
    bool keyStruck[kKeyCount];   // set on press; cleared only at the step's end
    float stickAxes[kStickAxes];         // -1 to 1
    std::optional<float> firstStickAxes[kStickAxes];  // -1 to 1; none until the axis reports
    bool buttonDown[kStickButtons];
    std::vector<int> buttonKeys[kStickButtons];  // key symbols each button stands for
    Uint8 mouseButtonsDown = 0;  // bit b - 1 set while mouse button b (SDL's 1 to 8) is down
    CTzGLRenderer* renderer;     // owned
    FrameCallback frameCallback;
    KeyCallback keyCallback;
    MouseCallback mouseCallback;
    ModeCallback modeCallback;
};

}  // namespace Tz::OpenGL
