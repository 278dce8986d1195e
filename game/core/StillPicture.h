// The rule that lets a still screen skip frames that would draw the same picture again.
#pragma once

#include <optional>
#include <string>

// CStillPicture: remembers what the last drawn frame showed, as a key, and decides for each
// frame whether it must be drawn. A screen whose picture depends only on a few values (the
// title's page, selection and labels; the credits' page and opacity) describes them in its
// key: two frames with equal keys draw the same pixels. A screen that moves on its own (the
// flight, the level screen's cockpit) has no key and is drawn every frame. Owned by the game,
// one for the life of the window it draws into. Draws nothing and reads no clock.
class CStillPicture {
public:
    // True when the frame must be drawn: the screen has no key, its key differs from the last
    // drawn frame's (a selection moved, a page or mode changed), or the window wants a picture
    // (new, exposed, resized, or F12's screenshot waiting). A frame that is drawn sets the key
    // that the next frames are compared with.
    bool needsDrawing(const std::optional<std::string>& key, bool windowWantsPicture);

private:
    std::optional<std::string> shownKey;  // key of the picture on screen; none when unknown
};
