// CTzGLWindow::create: SDL start-up, the display dialog answered as a player would, the video mode.
#include "engine/TzGLWindow.h"
#include "support/GlDriverPin.h"
#include "support/WindowFixture.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>

#include <cstdlib>
#include <string>
#include <vector>

using Tz::OpenGL::CTzGLWindow;

namespace {

// Presses one of the display dialog's buttons as soon as the dialog has opened: the dialog
// is made inside create(), so the answer comes through the toolkit's global event filter.
class DialogAnswer : public wxEventFilter {
public:
    explicit DialogAnswer(const char* label) : label(label) { wxEvtHandler::AddFilter(this); }
    ~DialogAnswer() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        wxDialog* dialog = dynamic_cast<wxDialog*>(event.GetEventObject());
        if (event.GetEventType() == wxEVT_INIT_DIALOG && dialog) {
            ++dialogsOpened;
            const wxString answer = label;
            dialog->CallAfter([dialog, answer] {
                for (wxWindow* child : dialog->GetChildren()) {
                    wxButton* button = dynamic_cast<wxButton*>(child);
                    if (!button || button->GetLabel() != answer)
                        continue;
                    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
                    click.SetEventObject(button);
                    button->GetEventHandler()->ProcessEvent(click);
                }
            });
        }
        return Event_Skip;
    }

    int dialogsOpened = 0;

private:
    const char* label;  // "Start" or "Cancel"
};

// Every test sets the environment create() sees and puts it back; create() starts SDL itself.
class CreateFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        remember("SDL_VIDEODRIVER");
        remember("DISPLAY");
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void TearDown() override
    {
        delete window;
        for (const Saved& saved : savedEnvironment) {
            if (saved.set)
                setenv(saved.name, saved.value.c_str(), 1);
            else
                unsetenv(saved.name);
        }
    }

    void remember(const char* name)
    {
        const char* value = std::getenv(name);
        savedEnvironment.push_back({name, value != nullptr, value ? value : ""});
    }
    CTzGLWindow* create()
    {
        ::testing::internal::CaptureStderr();
        window = CTzGLWindow::create("Veldraxis", 640, 480, false, nullptr, &cancelled);
        errors = ::testing::internal::GetCapturedStderr();
        return window;
    }

    struct Saved {
        const char* name;
        bool set;
        std::string value;
    };
    std::vector<Saved> savedEnvironment;
    CTzGLWindow* window = nullptr;  // owned
    std::string errors;             // standard error while create() ran
    bool cancelled = true;          // as create() last set it
};

// Paths that never show the dialog.
class WindowCreateTest : public CreateFixture {};
// Paths through the dialog: these start the toolkit on the display.
class DialogCreateTest : public CreateFixture {};

}  // namespace

TEST_F(WindowCreateTest, SdlThatCannotStartGivesNoWindowAndItsLineWithoutNewline)
{
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    EXPECT_EQ(create(), nullptr);
    EXPECT_EQ(errors.rfind("Unable to init SDL: ", 0), 0u) << errors;
    EXPECT_GT(errors.size(), std::string("Unable to init SDL: ").size());  // SDL's reason follows
    EXPECT_NE(errors.back(), '\n');
    EXPECT_FALSE(cancelled);
}

TEST_F(WindowCreateTest, WithoutADisplayOneLineSaysWhatIsMissingAndNoOtherDriverIsTried)
{
    // Any driver but X11 would find no display missing: a text console's character graphics
    // take the terminal over, and can give no OpenGL window.
    struct Case {
        const char* what;
        const char* display;  // null: unset
        bool dialog;          // create(), else open()
        const char* line;
    };
    const char* const kNeed =
        "; an X display with OpenGL is needed (a desktop session, or ssh -X)\n";
    const Case cases[] = {
        {"unset, with the dialog", nullptr, true, "No display: DISPLAY is not set"},
        {"unset, without the dialog", nullptr, false, "No display: DISPLAY is not set"},
        {"unreachable", ":9999", true, "No display: cannot open the X display :9999"},
    };
    const std::string display = std::getenv("DISPLAY");  // the virtual display the tests run on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unsetenv("SDL_VIDEODRIVER");
        if (c.display)
            setenv("DISPLAY", c.display, 1);
        else
            unsetenv("DISPLAY");
        if (c.dialog) {
            EXPECT_EQ(create(), nullptr);
            EXPECT_FALSE(cancelled);
        } else {
            ::testing::internal::CaptureStderr();
            window = CTzGLWindow::open("Veldraxis", 640, 480, false);
            errors = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(window, nullptr);
        }
        EXPECT_EQ(errors, std::string(c.line) + kNeed);
        EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "x11");
        EXPECT_EQ(SDL_WasInit(0), 0u);
    }

    // Nothing of the failed starts is left for the next one to stumble on (sdl12-compat kept
    // the video it failed to start as started, and the next start "succeeded" without it).
    setenv("DISPLAY", display.c_str(), 1);
    window = CTzGLWindow::open("Veldraxis", 320, 240, false);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isOpen());
    EXPECT_TRUE(window->canDraw());
}

// The Wayland driver (sdl12-compat over SDL 2 has one) would give an EGL context, which the
// renderer's GLX extension loader cannot use: with an X display at hand the window opens there
// instead, with one line saying so, on either library.
TEST_F(WindowCreateTest, AWaylandDriverIsTakenAsTheXDisplayAtHand)
{
    setenv("SDL_VIDEODRIVER", "wayland", 1);
    ::testing::internal::CaptureStderr();
    window = CTzGLWindow::open("Veldraxis", 320, 240, false);
    errors = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(window, nullptr) << errors;
    EXPECT_TRUE(window->canDraw());
    EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "x11");
    EXPECT_EQ(errors.rfind("SDL_VIDEODRIVER=wayland: OpenGL is drawn through GLX here, so the "
                           "window opens on the X display ",
                           0),
              0u)
        << errors;
}

TEST_F(WindowCreateTest, AToolkitThatCannotStartGivesNoWindowAndShutsSdlDown)
{
    // SDL runs without a display on its dummy driver; the toolkit needs one.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
    EXPECT_EQ(create(), nullptr);
    EXPECT_NE(errors.find("Unable to start the display dialog\n"), std::string::npos) << errors;
    EXPECT_EQ(SDL_WasInit(0), 0u);
    EXPECT_FALSE(cancelled);
}

TEST_F(DialogCreateTest, CancelGivesNoWindowPrintsNothingAndShutsSdlDown)
{
    // SDL's video already running on the display: create() starts no second connection,
    // which a loaded virtual display may drop.
    ASSERT_EQ(CTzGLWindow::startSdlOnDisplay(SDL_INIT_VIDEO), 0) << SDL_GetError();
    DialogAnswer cancel("Cancel");
    EXPECT_EQ(create(), nullptr);
    EXPECT_EQ(cancel.dialogsOpened, 1);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(SDL_WasInit(0), 0u);
}

TEST_F(DialogCreateTest, StartOpensTheConfirmedModeOrAWindowThatIsNotOpen)
{
    struct Case {
        const char* what;
        const char* videoDriver;
        bool open;
    };
    // SDL's dummy driver offers no OpenGL: the confirmed mode is refused.
    const Case cases[] = {{"on the display", "x11", true}, {"refused", "dummy", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
        ASSERT_EQ(CTzGLWindow::startSdlOnDisplay(SDL_INIT_VIDEO), 0) << SDL_GetError();  // as for Cancel
        DialogAnswer start("Start");
        ASSERT_NE(create(), nullptr);
        EXPECT_EQ(start.dialogsOpened, 1);
        EXPECT_EQ(window->isOpen(), c.open);
        EXPECT_EQ(window->getWidth(), 640);
        EXPECT_EQ(window->getHeight(), 480);
        EXPECT_FALSE(window->isFullScreen());
        if (c.open)
            pinLoadedGlDrivers();
        else
            EXPECT_NE(errors.find("Unable to set 640x480 video: "), std::string::npos) << errors;
        delete window;  // shuts SDL down
        window = nullptr;
    }
}
