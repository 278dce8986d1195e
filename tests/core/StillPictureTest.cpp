// The still screens' skip rule: which frames draw, given the last drawn frame's key.
#include "game/core/StillPicture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const std::optional<std::string> kNoKey;  // a screen that moves on its own (the flight)

}  // namespace

TEST(StillPictureTest, AFrameIsSkippedOnlyWhenItsKeyIsTheShownOneAndTheWindowWantsNothing)
{
    using Key = std::optional<std::string>;
    struct Case {
        const char* what;
        std::vector<Key> before;  // keys of the frames drawn so far, oldest first
        Key next;                 // key of the frame to come
        bool windowWantsPicture;  // exposed, resized or F12 since the last frame
        bool draws;
    };
    const Case cases[] = {
        {"first frame", {}, "title sel 0", false, true},
        {"nothing changed", {"title sel 0"}, "title sel 0", false, false},
        {"selection moved", {"title sel 0"}, "title sel 1", false, true},
        {"exposed, resized or F12", {"title sel 0"}, "title sel 0", true, true},
        {"mode changed to another still screen", {"credits"}, "title sel 0", false, true},
        {"mode changed to the flight", {"title sel 0"}, kNoKey, false, true},
        {"the flight goes on", {kNoKey}, kNoKey, false, true},
        {"back from the flight to the same title", {"title sel 0", kNoKey}, "title sel 0", false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStillPicture rule;
        for (const Key& key : c.before)
            ASSERT_TRUE(rule.needsDrawing(key, false));  // each differs from the one before
        EXPECT_EQ(rule.needsDrawing(c.next, c.windowWantsPicture), c.draws);
        // Once drawn, the same key again is skipped, and stays skipped.
        if (c.next) {
            EXPECT_FALSE(rule.needsDrawing(c.next, false));
            EXPECT_FALSE(rule.needsDrawing(c.next, false));
        }
    }
}
