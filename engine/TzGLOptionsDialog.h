// The display dialog's data exchange with the window shell.
#pragma once

#include "engine/GLOptionsDialog.h"

#include <utility>
#include <vector>

namespace Tz::OpenGL {

// TzGLOptionsDialog: the window shell fills the fields below, calls run(), and on "Start"
// reads the chosen size and mode back. Created, shown once and destroyed inside
// CTzGLWindow::create, between starting and stopping the toolkit. Validates nothing beyond
// the spin boxes' range.
class TzGLOptionsDialog : public GLOptionsDialog {
public:
    explicit TzGLOptionsDialog(wxWindow* parent);  // no modes, nothing selected

    bool run();  // shows the dialog modally; true when closed with "Start"

    bool confirmed;                          // closed with "Start"
    std::vector<std::pair<int, int>> modes;  // (width, height) in pixels, as offered, largest first
    int selectedIndex;  // into modes: preselected on opening, chosen on "Start"; -1 = none
    int width;          // pixels: preset in the spin boxes, chosen on "Start"
    int height;         // pixels: as width
    bool fullScreen;    // check box preset, chosen on "Start"

protected:
    void onInitDialog(wxInitDialogEvent& event) override;
    void onResolutionChoice(wxCommandEvent& event) override;
    void onStart(wxCommandEvent& event) override;
    void onCancel(wxCommandEvent& event) override;
};

}  // namespace Tz::OpenGL
