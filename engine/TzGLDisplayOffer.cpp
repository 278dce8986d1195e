// Choosing the dialog's entries, preselection and preset size.
#include "engine/TzGLDisplayOffer.h"

namespace Tz::OpenGL {

CTzGLDisplayOffer::CTzGLDisplayOffer(SDL_Rect** listed, int width, int height)
    : selectedIndex(-1), width(width), height(height)
{
    // Null and -1 are answers, not lists: never read through them.
    const bool isList = listed != nullptr && listed != reinterpret_cast<SDL_Rect**>(-1);
    if (isList) {
        for (int i = 0; listed[i]; ++i)
            modes.emplace_back(listed[i]->w, listed[i]->h);
    }

    if (modes.empty()) {
        if (this->width == -1)
            this->width = kDefaultWidth;
        if (this->height == -1)
            this->height = kDefaultHeight;
        modes.emplace_back(this->width, this->height);
        selectedIndex = 0;
        return;
    }

    // -1 takes the first (largest) mode's side.
    if (this->width == -1)
        this->width = modes.front().first;
    if (this->height == -1)
        this->height = modes.front().second;
    for (int i = 0; i < static_cast<int>(modes.size()); ++i) {
        if (modes[i] == std::make_pair(this->width, this->height))
            selectedIndex = i;
    }
}

}  // namespace Tz::OpenGL
