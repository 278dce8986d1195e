// The skip rule of still screens.
#include "game/core/StillPicture.h"

bool CStillPicture::needsDrawing(const std::optional<std::string>& key, bool windowWantsPicture)
{
    if (key && shownKey == key && !windowWantsPicture)
        return false;
    shownKey = key;
    return true;
}
