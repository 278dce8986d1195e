// Filling the display dialog and reading the user's choice back.
#include "engine/TzGLOptionsDialog.h"

#include <wx/intl.h>

namespace Tz::OpenGL {

// The -1 makes onInitDialog preselect the first mode, unless the caller sets another index before
// run().
TzGLOptionsDialog::TzGLOptionsDialog(wxWindow* parent)
    : GLOptionsDialog(parent), confirmed(false), selectedIndex(-1), width(640), height(480),
      fullScreen(false)
{
}

bool TzGLOptionsDialog::run()
{
    // Reset so an earlier "Start" is not reported again. Only onStart sets it, so closing the
    // dialog in another way returns false.
    confirmed = false;
    ShowModal();
    return confirmed;
}

void TzGLOptionsDialog::onInitDialog(wxInitDialogEvent&)
{
    // Appended in the order of modes, because the handlers use a position in the list as an index
    // into modes.
    for (const std::pair<int, int>& mode : modes)
        resolutionChoice->Append(wxString::Format(_("%d x %d"), mode.first, mode.second));

    // The spin boxes show the requested size even when no entry matches it.
    const int count = static_cast<int>(modes.size());
    // An index past the end, or below -1, selects nothing.
    if (selectedIndex >= 0 && selectedIndex < count)
        resolutionChoice->SetSelection(selectedIndex);
    else if (selectedIndex == -1 && count > 0)
        resolutionChoice->SetSelection(0);
    widthSpin->SetValue(width);
    heightSpin->SetValue(height);
    fullScreenCheck->SetValue(fullScreen);
}

void TzGLOptionsDialog::onResolutionChoice(wxCommandEvent&)
{
    const int index = resolutionChoice->GetSelection();
    if (index < 0 || index >= static_cast<int>(modes.size()))
        return;
    widthSpin->SetValue(modes[index].first);
    heightSpin->SetValue(modes[index].second);
}

void TzGLOptionsDialog::onStart(wxCommandEvent&)
{
    // The size comes from the spin boxes, which may have been edited after a mode was picked, so
    // it can differ from modes[selectedIndex].
    selectedIndex = resolutionChoice->GetSelection();
    width = widthSpin->GetValue();
    height = heightSpin->GetValue();
    fullScreen = fullScreenCheck->GetValue();
    confirmed = true;
    EndDialog(wxID_OK);
}

void TzGLOptionsDialog::onCancel(wxCommandEvent&) { EndDialog(wxID_CANCEL); }

}  // namespace Tz::OpenGL
