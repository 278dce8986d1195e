// The window manager's icon: read from a TGA file before the video mode is set, rows the right
// way up, clear pixels masked out; a file that cannot be read leaves the window without one.
#include "engine/TzGLImageReader.h"
#include "engine/TzGLWindow.h"
#include "support/ByteFiles.h"
#include "support/GlDriverPin.h"
#include "support/WindowFixture.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using Tz::OpenGL::CTzGLWindow;

namespace {

const int kSide = 4;  // pixels

// A 4 × 4 icon: the bottom row blue, the rows above red, the leftmost column clear.
std::string writeIconFile()
{
    TestFiles::Bytes bytes(Tz::OpenGL::kTgaHeaderSize);
    Tz::OpenGL::makeTgaHeader(bytes.data(), Tz::OpenGL::kTgaUncompressed, kSide, kSide, 32);
    for (int row = 0; row < kSide; ++row)  // the file's first row is the picture's bottom
        for (int x = 0; x < kSide; ++x) {
            const bool bottom = row == 0;
            bytes.insert(bytes.end(), {static_cast<unsigned char>(bottom ? 255 : 0), 0,
                                       static_cast<unsigned char>(bottom ? 0 : 255),
                                       static_cast<unsigned char>(x == 0 ? 0 : 255)});  // B G R A
        }
    return TestFiles::write("icon-" + std::to_string(getpid()) + ".tga", bytes);
}

class WindowIconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEO_CENTERED", "1", 0);
        ASSERT_EQ(CTzGLWindow::startSdlOnDisplay(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { delete window; }  // shuts SDL down

    void open(const char* iconPath)
    {
        window = new CTzGLWindow("Veldraxis", 320, 240, false, iconPath);
        ASSERT_TRUE(window->isOpen());
        pinLoadedGlDrivers();
        SDL_VERSION(&info.version);
        ASSERT_EQ(SDL_GetWMInfo(&info), 1);
    }
    Display* display() const { return info.info.x11.display; }

    CTzGLWindow* window = nullptr;
    SDL_SysWMinfo info = {};
};

}  // namespace

TEST_F(WindowIconTest, IconIsHandedOverTheRightWayUpWithClearPixelsMaskedOut)
{
    const std::string path = writeIconFile();
    open(path.c_str());
    ASSERT_FALSE(HasFatalFailure());

    XWMHints* hints = XGetWMHints(display(), info.info.x11.wmwindow);
    ASSERT_NE(hints, nullptr);
    ASSERT_TRUE(hints->flags & IconPixmapHint);
    ASSERT_TRUE(hints->flags & IconMaskHint);
    Window root;
    int x, y;
    unsigned width = 0, height = 0, border, depth;
    XGetGeometry(display(), hints->icon_pixmap, &root, &x, &y, &width, &height, &border, &depth);
    EXPECT_EQ(width, unsigned(kSide));
    EXPECT_EQ(height, unsigned(kSide));

    // X counts rows from the top: row 0 is the picture's top, the last row its bottom.
    XImage* colours = XGetImage(display(), hints->icon_pixmap, 0, 0, kSide, kSide, AllPlanes, ZPixmap);
    XImage* mask = XGetImage(display(), hints->icon_mask, 0, 0, kSide, kSide, 1, XYPixmap);
    ASSERT_NE(colours, nullptr);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(XGetPixel(colours, 2, 0) & 0xFFFFFF, 0xFF0000u);            // red on top
    EXPECT_EQ(XGetPixel(colours, 2, kSide - 1) & 0xFFFFFF, 0x0000FFu);    // blue at the bottom
    for (int row = 0; row < kSide; ++row) {
        EXPECT_EQ(XGetPixel(mask, 0, row), 0u) << row;  // the clear column
        EXPECT_EQ(XGetPixel(mask, 1, row), 1u) << row;
    }
    XDestroyImage(colours);
    XDestroyImage(mask);
    XFree(hints);
    std::remove(path.c_str());
}

TEST_F(WindowIconTest, UnreadableIconIsReportedAndTheWindowOpensWithout)
{
    ::testing::internal::CaptureStderr();
    open("no-such-icon.tga");
    const std::string message = ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(message.find("Unable to load the window icon no-such-icon.tga"), std::string::npos)
        << message;

    XWMHints* hints = XGetWMHints(display(), info.info.x11.wmwindow);
    EXPECT_TRUE(!hints || !(hints->flags & IconPixmapHint));
    if (hints)
        XFree(hints);
}
