// Start-up and shutdown, the window callbacks, mouse capture and the banner.
#include "app/Entry.h"

#include <algorithm>
#include <cstdlib>

#include <SDL/SDL.h>

#include "engine/Joystick.h"
#include "game/core/Demo.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/core/Recording.h"

using namespace Tz::OpenGL;

CTzGLWindow* theWindow = nullptr;
CGame* theGame = nullptr;

namespace {

const char* const kVersion = "0.6.0 alpha";
const char* const kCaption = "Veldraxis";
const char* const kWindowClass = "veldraxis";  // desktops match it to the installed menu entry
const int kExitCannotDraw = 1;  // the window opened but lacks what the game draws with
const int kExitNoWindow = 1;    // no window but by Cancel; with --no-dialog, a refused mode too
const int kExitUsage = 2;       // a mistake on the command line
const int kExitNoRecording = 2; // --play: not a recording this program can play
const int kExitDiverged = 3;    // --play: the game left the recorded course
const int kExitNoRecorder = 1;  // --record: the file cannot be written

// While a recording plays, the player's keys do nothing but Escape, which ends the playback;
// the mouse does nothing at all.
void onPlaybackKey(CTzGLWindow* window, CTzGLRenderer*, bool down, int key)
{
    if (down && key == SDLK_ESCAPE)
        window->requestQuit();
}

// The playback's one line on standard output, and the exit status it gives. A file cut short
// (its writer ended mid-second) plays its whole blocks, and the line says where they end.
int reportPlayback(const std::string& file, const CRecordingPlayer& player)
{
    if (player.divergedAt() != 0) {
        std::printf("Replay %s: diverged at step %llu\n", file.c_str(),
                    (unsigned long long)player.divergedAt());
        return kExitDiverged;
    }
    const CRecording& recording = player.recording();
    const std::string cut = recording.cut ? "; the file is cut short after step " +
                                                std::to_string(recording.steps)
                                          : std::string();
    std::printf("Replay %s: %llu steps, every checkpoint matched%s\n", file.c_str(),
                (unsigned long long)player.stepsDone(), cut.c_str());
    return 0;
}

// Starts recording the game into the file: false after a line saying why.
bool startRecording(const std::string& file)
{
    CRecordingHeader header;
    header.program = std::string(kCaption) + " " + kVersion;
    header.heightmaps = heightmapsHash();
    // Past the window's axes, more tells nothing about what the buttons stand for.
    header.stickAxes = std::min(theGame->joystick->axisCount(), CTzGLWindow::kStickAxes);
    header.options = theGame->options->text();
    CRecorder* recorder = new CRecorder();
    if (!recorder->open(file, header)) {
        delete recorder;
        return false;
    }
    theGame->startRecording(recorder);
    return true;
}

}  // namespace

int runProgram(const WindowFactory& createWindow, const MainLoop& runLoop,
               const CommandLine& commandLine)
{
    // A recording to play is read and checked whole before anything else happens; it is
    // played with the settings it was recorded with, and the player's options stay untouched.
    const bool playing = !commandLine.playFile.empty();
    CRecording recording;
    COptions recordedOptions;
    if (playing) {
        const char* file = commandLine.playFile.c_str();
        if (!recording.readFile(file)) {
            std::printf("Replay %s: %s\n", file, recording.problemText.c_str());
            return kExitNoRecording;
        }
        if (recording.header.heightmaps != heightmapsHash()) {
            std::printf("Replay %s: recorded over other heightmaps than this program's media\n", file);
            return kExitNoRecording;
        }
        recordedOptions.readText(recording.header.options);
        recordedOptions.persistent = false;
    }

    printBanner(stdout);

    // A local copy sizes the window; the game loads its own working copy. The command line
    // asks for this run only, but the window opened is remembered as a dialog choice is.
    // While playing, the recording's settings (not persistent: the load reads nothing).
    COptions startOptions = recordedOptions;
    startOptions.load(false);  // the game's own reading reports bad values
    if (commandLine.fullScreen >= 0)
        startOptions.fullScreen = commandLine.fullScreen == 1;
    if (commandLine.width > 0) {
        startOptions.width = commandLine.width;
        startOptions.height = commandLine.height;
    }

    // Let SDL centre the window rather than place it where the environment says. SDL names
    // the window's class after SDL_VIDEO_X11_WMCLASS when its video starts.
    unsetenv("SDL_VIDEO_WINDOW_POS");
    setenv("SDL_VIDEO_CENTERED", "1", 1);
    setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 1);

    int status = 0;
    bool cancelled = false;
    theWindow = createWindow(kCaption, startOptions.width, startOptions.height,
                             startOptions.fullScreen, cancelled);
    if (theWindow && theWindow->isOpen() && !theWindow->canDraw())
        status = kExitCannotDraw;  // the window has said why
    if (theWindow ? commandLine.noDialog && !theWindow->isOpen() : !cancelled)
        status = kExitNoWindow;  // SDL, the dialog or the window has said why
    if (theWindow && theWindow->canDraw()) {
        installCallbacks(theWindow);
        theGame = new CGame(theWindow, playing ? &recordedOptions : nullptr);

        if (playing) {
            theGame->startPlayback(new CRecordingPlayer(std::move(recording)));
            theWindow->setKeyCallback(onPlaybackKey);
            theWindow->setMouseCallback(nullptr);
        } else {
            // Remember the size and mode confirmed in the dialog right away.
            theGame->options->width = theWindow->getWidth();
            theGame->options->height = theWindow->getHeight();
            theGame->options->fullScreen = theWindow->isFullScreen();
            theGame->options->save();
            if (!commandLine.recordFile.empty() && !startRecording(commandLine.recordFile))
                status = kExitNoRecorder;
            if (theWindow->isFullScreen())
                theGame->captureMouse();
        }

        if (commandLine.verify) {
            // Every step at once, without frames.
            const CRecordingPlayer& player = *theGame->player;
            while (!player.finished() && player.divergedAt() == 0)
                theGame->update();
        } else if (status == 0) {
            runLoop(theWindow);
        }
        if (playing)
            status = reportPlayback(commandLine.playFile, *theGame->player);

        // The game first: its destructor still uses the audio and the options, while the
        // window's shuts SDL down.
        delete theGame;
        theGame = nullptr;
    }
    delete theWindow;  // also a window whose video mode was refused: SDL shuts down
    theWindow = nullptr;

    SDL_ShowCursor(1);
    return status;
}

int answerCommandLine(const CommandLine& commandLine, std::FILE* out, std::FILE* errors)
{
    switch (commandLine.action) {
    case CommandLine::Help:
        printUsage(out);
        return 0;
    case CommandLine::Version:
        std::fprintf(out, "%s %s\n", kCaption, kVersion);
        return 0;
    case CommandLine::Usage:
    case CommandLine::Run:
        break;
    }
    std::fprintf(errors, "veldraxis: %s\n", commandLine.error.c_str());
    printUsage(errors);
    return kExitUsage;
}

void printBanner(std::FILE* out)
{
    std::fprintf(out, "\x1b[1;33;41m     Veldraxis      \x1b[0m\n");  // bold yellow on red
    std::fprintf(out, "Version %s\n\n", kVersion);
    std::fprintf(out, "  Remake of a classic by Korvelund\n");
    std::fprintf(out, "  Remade by Ryn, 2026\n");
}

void onFrame(CTzGLWindow* window, CTzGLRenderer*)
{
    theGame->frame();
    // A recording played to its end, or off its course, ends the program.
    if (theGame->player && (theGame->player->finished() || theGame->player->divergedAt() != 0))
        window->requestQuit();
}

void onKey(CTzGLWindow*, CTzGLRenderer*, bool, int) {}

void onModeSwitched(CTzGLWindow* window)
{
    // The switch is the player's: a title's demo under way ends (Alt and Enter are keys, even
    // when no step sees them), so the mode and the capture go to the player's game.
    theGame->demo->stop();
    theGame->options->fullScreen = window->isFullScreen();
    theGame->options->save();
    if (window->isFullScreen())
        theGame->captureMouse();
    else
        theGame->releaseMouse();
}

void onMouse(CTzGLWindow*, CTzGLRenderer*, MouseEventKind kind, MouseButton button, int x,
             int y)
{
    // Where the pointer goes is kept; the craft steers by it only while the mouse is captured
    // (and recentres it each step). While it is not, it shows and the menus take it: the
    // left button clicks and the wheel steps a setting, besides firing in flight.
    CModeController& mode = *theGame->modeController;
    if (kind == MouseEventKind::motion) {
        mode.pointerMoved(x, y);
    } else if (kind == MouseEventKind::buttonDown && button == MouseButton::left) {
        mode.pointerClicked(x, y);
        mode.setFireButton(true);
    } else if (kind == MouseEventKind::buttonDown &&
               (button == MouseButton::wheelUp || button == MouseButton::wheelDown)) {
        mode.wheelTurned(button == MouseButton::wheelUp, x, y);
    } else if (kind == MouseEventKind::buttonDown && button == MouseButton::right) {
        if (mode.mouseGrabbed)
            theGame->releaseMouse();
        else
            theGame->captureMouse();
    } else if (kind == MouseEventKind::buttonUp && button == MouseButton::left) {
        mode.setFireButton(false);
    }
}

void installCallbacks(CTzGLWindow* window)
{
    window->setFrameCallback(onFrame);
    window->setKeyCallback(onKey);
    window->setMouseCallback(onMouse);
    window->setModeCallback(onModeSwitched);
}
