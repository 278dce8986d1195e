// The GL names of the engine's objects: each object deletes its own when it is destroyed, and
// one destroyed after its window touches no other context's.
#include "engine/TzGLDisplayList.h"
#include "engine/TzGLFont.h"
#include "engine/TzGLFramebuffer.h"
#include "engine/TzGLOcclusionQuery.h"
#include "engine/TzGLTexture.h"
#include "game/terrain/Terrain.h"
#include "support/ByteFiles.h"
#include "support/GlDriverPin.h"
#include "support/GlNames.h"
#include "support/SolidTexture.h"
#include "support/WindowFixture.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Tz::OpenGL;

namespace {

using Names = GlNames;

Names without(const Names& names, const Names& taken)
{
    Names left;
    for (const auto& name : names)
        if (!taken.count(name))
            left.insert(name);
    return left;
}

// One object of each engine class that holds GL names, and a built terrain: what kinds of
// names it makes, and how to make it in the current context. Making gives the object's
// deletion. The font is built on the glyph texture given; the terrain reads the file given.
struct Maker {
    const char* what;
    std::set<std::string> kinds;
    std::function<std::function<void()>()> make;
};

std::vector<Maker> makers(CTzGLRenderer* renderer, CTzGLTexture* glyphs, const std::string& ground)
{
    return {
        {"texture", {"texture"},
         [] {
             CTzGLTexture* texture = solidTexture(255, 0, 0);
             return [texture] { delete texture; };
         }},
        {"font", {"list"},
         [glyphs] {
             CTzGLFont* font = new CTzGLFont(glyphs);
             return [font] { delete font; };
         }},
        {"render target, resized", {"texture", "framebuffer", "renderbuffer"},
         [renderer] {
             CTzGLFramebuffer* target = new CTzGLFramebuffer(renderer, 64, 32);
             target->resize(80, 60);
             return [target] { delete target; };
         }},
        {"occlusion query", {"query"},
         [renderer] {
             CTzGLOcclusionQuery* query = new CTzGLOcclusionQuery(renderer);
             query->begin();  // GL answers for a query name only once it has been begun
             query->end();
             query->result();
             return [query] { delete query; };
         }},
        {"display list", {"list"},
         [] {
             CTzGLDisplayList* list = new CTzGLDisplayList();
             list->beginRecording();
             list->endRecording();
             return [list] { delete list; };
         }},
        {"terrain", {"list"},
         [ground] {
             CTerrain* terrain = new CTerrain(ground.c_str(), 16, 16);
             terrain->build();
             return [terrain] { delete terrain; };
         }},
    };
}

std::string groundFile()
{
    return TestFiles::write("ground.raw", TestFiles::Bytes(16 * 16, 100));
}

}  // namespace

using GlNamesTest = WindowTest;

// The names each object made are gone once it is destroyed, and only those: a font leaves
// its glyph texture, a render target's adopted texture object leaves the names to the target.
TEST_F(GlNamesTest, EachObjectDeletesTheNamesItMadeWhenDestroyed)
{
    ASSERT_TRUE(CTzGLFramebuffer::isSupported());
    ASSERT_TRUE(CTzGLOcclusionQuery::isSupported());
    const std::unique_ptr<CTzGLTexture> glyphs(solidTexture(255, 255, 255));
    for (const Maker& maker : makers(&renderer(), glyphs.get(), groundFile())) {
        SCOPED_TRACE(maker.what);
        const Names before = liveGlNames();
        const std::function<void()> destroy = maker.make();
        std::set<std::string> kinds;
        for (const auto& name : without(liveGlNames(), before))
            kinds.insert(name.first);
        EXPECT_EQ(kinds, maker.kinds);
        destroy();
        EXPECT_EQ(liveGlNames(), before);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

// Objects that outlive their window lose their names with its context and make no GL call
// when destroyed: in a later window's context the same numbers name that window's objects,
// which must survive them.
TEST(GlNamesAfterWindowTest, ObjectsDestroyedAfterTheirWindowLeaveTheNextWindowsNamesAlone)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEO_CENTERED", "1", 0);
    const std::string ground = groundFile();
    struct Window {
        std::unique_ptr<CTzGLWindow> window;
        std::unique_ptr<CTzGLTexture> glyphs;
        std::vector<std::function<void()>> destroyers;  // of one object of each maker

        // Opens a window and makes the objects in its context.
        void open(const std::string& ground)
        {
            ASSERT_EQ(CTzGLWindow::startSdlOnDisplay(SDL_INIT_VIDEO), 0) << SDL_GetError();
            window = std::make_unique<CTzGLWindow>("Veldraxis", 64, 64, false);
            ASSERT_TRUE(window->isOpen());
            pinLoadedGlDrivers();
            glyphs.reset(solidTexture(255, 255, 255));
            for (const Maker& maker : makers(window->getRenderer(), glyphs.get(), ground))
                destroyers.push_back(maker.make());
        }
        void destroyObjects()
        {
            for (const auto& destroy : destroyers)
                destroy();
            destroyers.clear();
            glyphs.reset();
        }
    };

    Window first;
    ASSERT_NO_FATAL_FAILURE(first.open(ground));
    const Names firstNames = liveGlNames();
    first.window.reset();  // shuts SDL down, and the context with it

    Window second;
    ASSERT_NO_FATAL_FAILURE(second.open(ground));
    const Names secondNames = liveGlNames();
    Names shared;
    for (const auto& name : firstNames)
        if (secondNames.count(name))
            shared.insert(name);
    ASSERT_FALSE(shared.empty()) << "the new context gave other numbers: nothing to tell";

    first.destroyObjects();
    EXPECT_EQ(liveGlNames(), secondNames);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    second.destroyObjects();
}
