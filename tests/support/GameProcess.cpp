// Test helper: the built game run as a player runs it, in a process of its own.
#include "support/GameProcess.h"

#include "support/ShellCommand.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

const std::chrono::seconds kPatience(90);
const std::chrono::milliseconds kPoll(200);
const char* const kDialogName = "Display Configuration";
const char* const kGameName = "Veldraxis";
const char* const kGameClass = "veldraxis/veldraxis";  // WM_CLASS name/class, as the menu entry names it
const int kStartButtonX = 30;       // pixels from the dialog's left edge
const int kStartButtonFromEnd = 20;  // pixels from the dialog's bottom edge

std::string readText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Repeats `done` until it answers true, or until the game ends or the patience runs out.
bool poll(GameProcess& game, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline && !game.ended(status)) {
        if (done())
            return true;
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

// Windows come and go while a tree is walked (the dialog closes, the game opens its own), so a
// window may be gone between its listing and a question about it. Xlib's default handler
// would end the test process on that BadWindow; during a walk such a window is only skipped
// (every query asked of it answers failure).
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The first mapped window anywhere below `top` that `wanted` accepts; 0 when there is none.
// Searching the whole tree finds client windows under a window manager's frames too.
Window findWindow(Display* display, Window top, const std::function<bool(Window)>& wanted)
{
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, top, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && wanted(children[i]))
            found = children[i];
        else
            found = findWindow(display, children[i], wanted);
    }
    if (children)
        XFree(children);
    return found;
}

bool isNamed(Display* display, Window window, const char* name)
{
    char* title = nullptr;
    const bool named = XFetchName(display, window, &title) && title && std::string(title) == name;
    if (title)
        XFree(title);
    return named;
}

// The window's WM_CLASS as "name/class"; empty without one.
std::string classOf(Display* display, Window window)
{
    XClassHint hint = {};
    if (!XGetClassHint(display, window, &hint))
        return std::string();
    const std::string text = std::string(hint.res_name ? hint.res_name : "") + "/" +
                             (hint.res_class ? hint.res_class : "");
    XFree(hint.res_name);
    XFree(hint.res_class);
    return text;
}

}  // namespace

GameProcess::GameProcess(const std::string& logFolder)
    : outputPath(logFolder + "/game.out"),
      errorsPath(logFolder + "/game.err"),
      pid(-1),
      xDisplay(XOpenDisplay(nullptr))
{
}

GameProcess::~GameProcess()
{
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (xDisplay)
        XCloseDisplay(xDisplay);
}

bool GameProcess::start(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& workingFolder, const Environment& environment,
                        const std::function<void()>& inChild)
{
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
        for (const auto& variable : environment)
            setenv(variable.first.c_str(), variable.second.c_str(), 1);
        if (chdir(workingFolder.c_str()) != 0 || !std::freopen(outputPath.c_str(), "w", stdout) ||
            !std::freopen(errorsPath.c_str(), "w", stderr))
            _exit(126);
        if (inChild)
            inChild();
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return true;
}

bool GameProcess::ended(int& status)
{
    if (pid <= 0)
        return true;
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) != pid)
        return false;
    pid = -1;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return true;
}

bool GameProcess::awaitEnd(int& status)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!ended(status)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

std::string GameProcess::output() const { return readText(outputPath); }

std::string GameProcess::errors() const { return readText(errorsPath); }

bool GameProcess::awaitErrors(const std::string& text)
{
    return poll(*this, [&] { return errors().find(text) != std::string::npos; });
}

Window GameProcess::awaitWindow(const std::function<bool(Window)>& wanted)
{
    Window found = 0;
    poll(*this, [&] {
        const XErrorHandler previous = XSetErrorHandler(ignoreXError);
        found = findWindow(xDisplay, DefaultRootWindow(xDisplay), wanted);
        XSync(xDisplay, False);  // errors of this walk reach ignoreXError, not the default
        XSetErrorHandler(previous);
        return found;
    });
    return found;
}

Window GameProcess::startFromTheDialog()
{
    const Window dialog = awaitWindow([&](Window w) { return isNamed(xDisplay, w, kDialogName); });
    if (!dialog)
        return 0;
    XWindowAttributes dialogArea;
    std::string output;
    if (!XGetWindowAttributes(xDisplay, dialog, &dialogArea) ||
        runCommand("xdotool mousemove --window " + std::to_string(dialog) + " " +
                       std::to_string(kStartButtonX) + " " +
                       std::to_string(dialogArea.height - kStartButtonFromEnd) + " click 1",
                   output) != 0)
        return 0;
    return awaitWindow([&](Window w) {
        return isNamed(xDisplay, w, kGameName) && classOf(xDisplay, w) == kGameClass;
    });
}

bool GameProcess::awaitPicture(Window window,
                               const std::function<bool(const WindowPicture&)>& wanted,
                               WindowPicture* seen)
{
    return poll(*this, [&] {
        WindowPicture picture = WindowPicture::grab(xDisplay, window);
        if (!wanted(picture))
            return false;
        if (seen)
            *seen = std::move(picture);
        return true;
    });
}

bool GameProcess::pointAt(Window window)
{
    std::string output;
    return runCommand("xdotool mousemove --window " + std::to_string(window) + " 100 100",
                      output) == 0;
}

bool GameProcess::typeKeys(const std::string& keys, int delayMs)
{
    std::string output;
    return runCommand("xdotool key --delay " + std::to_string(delayMs) + " " + keys, output) == 0;
}

bool GameProcess::quitKeys(Window window)
{
    if (!xDisplay || !pointAt(window))
        return false;
    const KeyCode alt = XKeysymToKeycode(xDisplay, XK_Alt_R);
    const KeyCode escape = XKeysymToKeycode(xDisplay, XK_Escape);
    if (alt == 0 || escape == 0)
        return false;
    // The game ends on the press, and its window goes with it: the releases may find no window
    // to go to, which is no failure.
    XTestFakeKeyEvent(xDisplay, alt, True, CurrentTime);
    XTestFakeKeyEvent(xDisplay, escape, True, CurrentTime);
    XTestFakeKeyEvent(xDisplay, escape, False, CurrentTime);
    XTestFakeKeyEvent(xDisplay, alt, False, CurrentTime);
    XSync(xDisplay, False);
    return true;
}
