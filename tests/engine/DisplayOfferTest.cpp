// What the display dialog offers for each answer SDL can give about full-screen modes.
#include "engine/TzGLDisplayOffer.h"

#include <gtest/gtest.h>

#include <vector>

using Tz::OpenGL::CTzGLDisplayOffer;
using Modes = std::vector<std::pair<int, int>>;

namespace {

// SDL's three kinds of answer: a null-terminated list, null (no modes), -1 (any size).
enum class Answer { list, emptyList, none, anySize };

// One answer from SDL with a requested size, and what the dialog must then offer, preselect and
// show. A side of -1 in the request means no wish for that side.
struct OfferCase {
    const char* name;
    Answer answer;
    int width, height;  // requested, pixels
    Modes offered;
    // Index into offered, or -1 when no entry equals the shown size.
    int selectedIndex;
    int shownWidth, shownHeight;
};

}  // namespace

TEST(DisplayOffer, EntriesPreselectionAndSizeFollowSdlsAnswer)
{
    SDL_Rect large = {0, 0, 1280, 1024};
    SDL_Rect medium = {0, 0, 1024, 768};
    SDL_Rect small = {0, 0, 800, 600};
    SDL_Rect* list[] = {&large, &medium, &small, nullptr};
    SDL_Rect* emptyList[] = {nullptr};
    // Same order as list, largest first, so index 0 is the mode that a -1 x -1 request takes.
    const Modes listed = {{1280, 1024}, {1024, 768}, {800, 600}};

    // Each side is settled by itself: -1 x 600 against the list becomes 1280 x 600, which equals
    // no entry, so the index is -1. Without a list the settled size is the single entry, so the
    // index is 0.
    const OfferCase cases[] = {
        {"listed size is preselected", Answer::list, 1024, 768, listed, 1, 1024, 768},
        {"-1 x -1 takes the largest mode", Answer::list, -1, -1, listed, 0, 1280, 1024},
        {"-1 takes that side of the largest mode", Answer::list, -1, 600, listed, -1, 1280, 600},
        {"unlisted size is kept, nothing matches", Answer::list, 1000, 700, listed, -1, 1000, 700},
        {"no modes: the request is the entry", Answer::none, 1024, 768, {{1024, 768}}, 0, 1024, 768},
        {"any size: the request is the entry", Answer::anySize, 640, 480, {{640, 480}}, 0, 640, 480},
        {"no modes, no request: 800 x 600", Answer::none, -1, -1, {{800, 600}}, 0, 800, 600},
        {"any size, no request: 800 x 600", Answer::anySize, -1, -1, {{800, 600}}, 0, 800, 600},
        {"any size, no width: 800 wide", Answer::anySize, -1, 768, {{800, 768}}, 0, 800, 768},
        {"empty list counts as no modes", Answer::emptyList, -1, -1, {{800, 600}}, 0, 800, 600},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer -1 is SDL's marker for any size, not an address, so the offer must recognise
        // it before reading any entry through it.
        SDL_Rect** answer = c.answer == Answer::list        ? list
                            : c.answer == Answer::emptyList ? emptyList
                            : c.answer == Answer::none      ? nullptr
                                                            : reinterpret_cast<SDL_Rect**>(-1);
        const CTzGLDisplayOffer offer(answer, c.width, c.height);
        EXPECT_EQ(offer.modes, c.offered);
        EXPECT_EQ(offer.selectedIndex, c.selectedIndex);
        EXPECT_EQ(offer.width, c.shownWidth);
        EXPECT_EQ(offer.height, c.shownHeight);
    }
}
