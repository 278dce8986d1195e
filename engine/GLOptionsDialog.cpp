// Controls and layout of the display dialog.
#include "engine/GLOptionsDialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Tz::OpenGL {

namespace {
const int kBorder = 5;            // pixels around every control but the list and spin boxes
const int kSizeMin = 1;           // pixels
const int kSizeMax = 16777216;    // pixels
const int kInitialWidth = 640;    // pixels
const int kInitialHeight = 480;   // pixels
}  // namespace

GLOptionsDialog::GLOptionsDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxT("Display Configuration"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE)
{
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);

    column->Add(new wxStaticText(this, wxID_ANY, wxT("Screen Resolution")), 0, wxALL, kBorder);

    resolutionChoice = new wxChoice(this, wxID_ANY);
    column->Add(resolutionChoice, 0, wxEXPAND, 0);

    // The spin boxes keep their natural width: GTK 3 draws a spin box's entry and both buttons
    // in one row, and forcing it narrower than that makes the toolkit complain on every layout.
    wxBoxSizer* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    widthSpin = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxSP_ARROW_KEYS, kSizeMin, kSizeMax, kInitialWidth);
    sizeRow->Add(widthSpin, 0, 0, 0);
    sizeRow->Add(new wxStaticText(this, wxID_ANY, wxT("x")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 kBorder);
    heightSpin = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, kSizeMin, kSizeMax, kInitialHeight);
    sizeRow->Add(heightSpin, 0, 0, 0);
    column->Add(sizeRow, 0, wxALIGN_CENTER_HORIZONTAL, 0);

    fullScreenCheck = new wxCheckBox(this, wxID_ANY, wxT("Full screen"));
    column->Add(fullScreenCheck, 0, wxALL, kBorder);

    wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    startButton = new wxButton(this, wxID_ANY, wxT("Start"));
    buttonRow->Add(startButton, 0, wxALL, kBorder);
    cancelButton = new wxButton(this, wxID_ANY, wxT("Cancel"));
    buttonRow->Add(cancelButton, 0, wxALL, kBorder);
    column->Add(buttonRow, 0, 0, 0);

    SetSizerAndFit(column);

    Bind(wxEVT_INIT_DIALOG, &GLOptionsDialog::onInitDialog, this);
    resolutionChoice->Bind(wxEVT_CHOICE, &GLOptionsDialog::onResolutionChoice, this);
    startButton->Bind(wxEVT_BUTTON, &GLOptionsDialog::onStart, this);
    cancelButton->Bind(wxEVT_BUTTON, &GLOptionsDialog::onCancel, this);
}

void GLOptionsDialog::onInitDialog(wxInitDialogEvent& event) { event.Skip(); }

void GLOptionsDialog::onResolutionChoice(wxCommandEvent& event) { event.Skip(); }

void GLOptionsDialog::onStart(wxCommandEvent& event) { event.Skip(); }

void GLOptionsDialog::onCancel(wxCommandEvent& event) { event.Skip(); }

}  // namespace Tz::OpenGL
