// The window manager's icon: read from a TGA file before the video mode is set, rows the right
// way up, clear pixels masked out; a file that cannot be read leaves the window without one.
#include "engine/TzGLImageReader.h"
#include "engine/TzGLWindow.h"
#include "support/ByteFiles.h"
#include "support/GlDriverPin.h"
#include "support/WindowFixture.h"
#include "support/WindowIcon.h"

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

    // SDL 1.2 names the window manager's window apart; SDL 2 leaves it 0 and has one window.
    WindowIcon readIcon() const
    {
        const WindowIcon icon = WindowIcon::read(display(), info.info.x11.wmwindow);
        return icon.found ? icon : WindowIcon::read(display(), info.info.x11.window);
    }

    CTzGLWindow* window = nullptr;
    SDL_SysWMinfo info = {};
};

}  // namespace

TEST_F(WindowIconTest, IconIsHandedOverTheRightWayUpWithClearPixelsMaskedOut)
{
    const std::string path = writeIconFile();
    open(path.c_str());
    ASSERT_FALSE(HasFatalFailure());

    const WindowIcon icon = readIcon();
    ASSERT_TRUE(icon.found);
    EXPECT_EQ(icon.width, kSide);
    EXPECT_EQ(icon.height, kSide);
    ASSERT_EQ(icon.pixels.size(), std::size_t(kSide * kSide));
    // Row 0 is the picture's top, the last row its bottom.
    EXPECT_EQ(icon.pixels[2] & 0xFFFFFF, 0xFF0000u);                      // red on top
    EXPECT_EQ(icon.pixels[(kSide - 1) * kSide + 2] & 0xFFFFFF, 0x0000FFu);  // blue at the bottom
    for (int row = 0; row < kSide; ++row) {
        EXPECT_FALSE(icon.shown[row * kSide]) << row;  // the clear column
        EXPECT_TRUE(icon.shown[row * kSide + 1]) << row;
    }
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

    EXPECT_FALSE(readIcon().found);
}
