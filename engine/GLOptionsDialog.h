// The display dialog's controls, layout and event bindings.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/spinctrl.h>

namespace Tz::OpenGL {

// GLOptionsDialog: builds the "Display Configuration" dialog (resolution list, width and
// height spin boxes, full-screen check box, Start and Cancel) and binds its four events to
// four virtual handlers that do nothing here; TzGLOptionsDialog gives them their behaviour.
// The controls are created in tab order: list, width, height, check box, Start, Cancel.
// The dialog owns its controls; the pointers below are the toolkit's children, not owned.
class GLOptionsDialog : public wxDialog {
public:
    explicit GLOptionsDialog(wxWindow* parent);  // parent may be null

protected:
    // Handlers, bound in the constructor
    virtual void onInitDialog(wxInitDialogEvent& event);     // the dialog opens
    virtual void onResolutionChoice(wxCommandEvent& event);  // an entry of the list is chosen
    virtual void onStart(wxCommandEvent& event);             // "Start" pressed
    virtual void onCancel(wxCommandEvent& event);            // "Cancel" pressed

    wxChoice* resolutionChoice;  // "%d x %d" entries; not owned
    wxSpinCtrl* widthSpin;       // pixels, 1..16777216; not owned
    wxSpinCtrl* heightSpin;      // pixels, 1..16777216; not owned
    wxCheckBox* fullScreenCheck; // "Full screen"; not owned
    wxButton* startButton;       // not owned
    wxButton* cancelButton;      // not owned
};

}  // namespace Tz::OpenGL
