// The display dialog's controls and its data flow, driven through its event handlers.
#include "engine/TzGLOptionsDialog.h"
#include "engine/TzGLWxApp.h"
#include "support/WindowFixture.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Tz::OpenGL::TzGLOptionsDialog;
using Tz::OpenGL::TzGLWxApp;

namespace {

// Any toolkit assertion is a test failure, not a message box.
void failOnToolkitAssert(const wxString& file, int line, const wxString&, const wxString& cond,
                         const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << cond.utf8_str() << ": " << message.utf8_str();
}

// The dialog's interactive controls in creation (tab) order.
struct Controls {
    wxChoice* list;
    wxSpinCtrl* width;
    wxSpinCtrl* height;
    wxCheckBox* fullScreen;
    wxButton* start;
    wxButton* cancel;
};

class DisplayDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A toolkit that failed to start cannot be started again: first make sure the
        // display answers.
        ASSERT_EQ(Tz::OpenGL::CTzGLWindow::startSdlOnDisplay(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_Quit();
        started = TzGLWxApp::start();
        ASSERT_TRUE(started);
        wxSetAssertHandler(failOnToolkitAssert);
    }
    void TearDown() override
    {
        dialog.reset();
        if (started)
            TzGLWxApp::stop();
    }

    // A fresh dialog offering three modes, as the window shell fills it.
    TzGLOptionsDialog& open(int selectedIndex, int width, int height, bool fullScreen)
    {
        dialog = std::make_unique<TzGLOptionsDialog>(nullptr);
        dialog->modes = {{1280, 1024}, {1024, 768}, {800, 600}};
        dialog->selectedIndex = selectedIndex;
        dialog->width = width;
        dialog->height = height;
        dialog->fullScreen = fullScreen;
        return *dialog;
    }

    Controls controls() const
    {
        std::vector<wxWindow*> active;
        for (wxWindow* child : dialog->GetChildren())
            if (!dynamic_cast<wxStaticText*>(child))
                active.push_back(child);
        EXPECT_EQ(active.size(), 6u);
        if (active.size() != 6u)
            return {};
        return {dynamic_cast<wxChoice*>(active[0]),   dynamic_cast<wxSpinCtrl*>(active[1]),
                dynamic_cast<wxSpinCtrl*>(active[2]), dynamic_cast<wxCheckBox*>(active[3]),
                dynamic_cast<wxButton*>(active[4]),   dynamic_cast<wxButton*>(active[5])};
    }

    // Delivers a control's command event the way the toolkit does on a user action.
    static void fire(wxControl* control, wxEventType type)
    {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
    }
    void choose(int index) const
    {
        controls().list->SetSelection(index);
        fire(controls().list, wxEVT_CHOICE);
    }

    std::unique_ptr<TzGLOptionsDialog> dialog;
    bool started = false;
};

}  // namespace

TEST_F(DisplayDialog, ControlsComeInTabOrderWithLabelsAndRanges)
{
    open(-1, 640, 480, true);
    EXPECT_EQ(dialog->GetTitle(), "Display Configuration");
    EXPECT_TRUE(dialog->HasFlag(wxCLOSE_BOX));

    std::vector<std::string> texts;
    for (wxWindow* child : dialog->GetChildren())
        if (wxStaticText* text = dynamic_cast<wxStaticText*>(child))
            texts.push_back(text->GetLabel().ToStdString());
    EXPECT_EQ(texts, (std::vector<std::string>{"Screen Resolution", "x"}));

    const Controls c = controls();
    ASSERT_TRUE(c.list && c.width && c.height && c.fullScreen && c.start && c.cancel);
    EXPECT_EQ(c.list->GetCount(), 0u);
    EXPECT_EQ(c.fullScreen->GetLabel(), "Full screen");
    EXPECT_EQ(c.start->GetLabel(), "Start");
    EXPECT_EQ(c.cancel->GetLabel(), "Cancel");
    for (wxSpinCtrl* spin : {c.width, c.height}) {
        EXPECT_EQ(spin->GetMin(), 1);
        EXPECT_EQ(spin->GetMax(), 16777216);
        EXPECT_TRUE(spin->HasFlag(wxSP_ARROW_KEYS));
        // Narrower than its natural width, a GTK spin box cannot draw its own buttons.
        EXPECT_GE(spin->GetSize().x, spin->GetBestSize().x);
    }
    EXPECT_EQ(c.width->GetValue(), 640);
    EXPECT_EQ(c.height->GetValue(), 480);
}

// Opening fills the list and presets the controls; "Start" at once confirms them as shown.
TEST_F(DisplayDialog, OpeningPresetsRequestedSizeAndStartConfirmsIt)
{
    struct Case {
        int selectedIndex, width, height;
        bool fullScreen;
        int shownSelection;
    };
    const Case cases[] = {
        {1, 1024, 768, true, 1},    // the requested size is listed: preselected
        {-1, 1000, 700, false, 0},  // not listed: first entry, requested size in the spin boxes
        {0, 1280, 1024, true, 0},   // no options file: the largest mode, chosen by the shell
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.width);
        open(k.selectedIndex, k.width, k.height, k.fullScreen).InitDialog();
        const Controls c = controls();
        ASSERT_TRUE(c.list);
        ASSERT_EQ(c.list->GetCount(), 3u);
        EXPECT_EQ(c.list->GetString(0), "1280 x 1024");
        EXPECT_EQ(c.list->GetString(1), "1024 x 768");
        EXPECT_EQ(c.list->GetString(2), "800 x 600");
        EXPECT_EQ(c.list->GetSelection(), k.shownSelection);
        EXPECT_EQ(c.width->GetValue(), k.width);
        EXPECT_EQ(c.height->GetValue(), k.height);
        EXPECT_EQ(c.fullScreen->GetValue(), k.fullScreen);

        fire(c.start, wxEVT_BUTTON);
        EXPECT_TRUE(dialog->confirmed);
        EXPECT_EQ(dialog->selectedIndex, k.shownSelection);
        EXPECT_EQ(dialog->width, k.width);
        EXPECT_EQ(dialog->height, k.height);
        EXPECT_EQ(dialog->fullScreen, k.fullScreen);
    }
}

TEST_F(DisplayDialog, ListChoiceOverwritesSpinBoxesButStartTakesTheSpinBoxes)
{
    open(-1, 1000, 700, true).InitDialog();
    const Controls c = controls();
    ASSERT_TRUE(c.list);
    choose(2);
    EXPECT_EQ(c.width->GetValue(), 800);
    EXPECT_EQ(c.height->GetValue(), 600);

    // Typing afterwards does not move the list, and the typed size wins.
    c.width->SetValue(900);
    c.fullScreen->SetValue(false);
    fire(c.start, wxEVT_BUTTON);
    EXPECT_EQ(c.list->GetSelection(), 2);
    EXPECT_EQ(dialog->selectedIndex, 2);
    EXPECT_EQ(dialog->width, 900);
    EXPECT_EQ(dialog->height, 600);
    EXPECT_FALSE(dialog->fullScreen);
}

TEST_F(DisplayDialog, CancelLeavesTheRequestUntouched)
{
    open(1, 1024, 768, true).InitDialog();
    const Controls c = controls();
    ASSERT_TRUE(c.list);
    choose(2);
    fire(c.cancel, wxEVT_BUTTON);
    EXPECT_FALSE(dialog->confirmed);
    EXPECT_EQ(dialog->selectedIndex, 1);
    EXPECT_EQ(dialog->width, 1024);
    EXPECT_EQ(dialog->height, 768);
    EXPECT_TRUE(dialog->fullScreen);
}

// run() in a real modal loop, ended from inside it the way the user would end it.
TEST_F(DisplayDialog, RunAnswersTrueOnlyForStart)
{
    struct Case {
        const char* action;
        std::function<void(TzGLOptionsDialog&, const Controls&)> end;
        bool confirmed;
    };
    const Case cases[] = {
        {"Start", [](TzGLOptionsDialog&, const Controls& c) { fire(c.start, wxEVT_BUTTON); }, true},
        {"Cancel", [](TzGLOptionsDialog&, const Controls& c) { fire(c.cancel, wxEVT_BUTTON); }, false},
        {"close box", [](TzGLOptionsDialog& d, const Controls&) { d.Close(); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.action);
        TzGLOptionsDialog& shown = open(1, 1024, 768, true);
        shown.confirmed = true;  // a stale answer from before must not leak through
        shown.CallAfter([this, &k] {
            EXPECT_TRUE(dialog->IsModal());
            EXPECT_EQ(controls().list->GetSelection(), 1);  // opened before the user acts
            k.end(*dialog, controls());
        });
        EXPECT_EQ(shown.run(), k.confirmed);
        EXPECT_FALSE(shown.IsShown());
    }
}
