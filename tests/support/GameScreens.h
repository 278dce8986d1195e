// Test helper: the game's screens told apart in a window's picture.
#pragma once

#include "support/WindowPicture.h"

#include <vector>

namespace GameScreens {

inline bool isDark(const unsigned char* c) { return c[0] + c[1] + c[2] < 60; }
inline bool isHot(const unsigned char* c) { return c[0] > 160 && c[2] < 100; }  // the logo's metal

// The title: night and stars around a lit logo (100..700 x 64..254 from the top of 800 x 600).
// The credits are as dark, with grey logos.
inline bool showsTitle(const WindowPicture& p)
{
    return p.share(0, 0, 1, 1, isDark) > 0.6 && p.share(0.125, 0.107, 0.875, 0.423, isHot) > 0.02;
}

// The level screen: the grey doors of the launch bay fill it.
inline bool showsLevelScreen(const WindowPicture& p) { return p.share(0, 0, 1, 1, isDark) < 0.3; }

// The band of the lower door where the level number stands.
inline std::vector<unsigned char> levelNumber(const WindowPicture& p)
{
    return p.block(0.3125, 0.55, 0.6875, 0.625);
}

// The launch: the level screen's doors have opened on the dark tunnel.
inline bool showsLaunchTunnel(const WindowPicture& p)
{
    return p.share(0, 0, 1, 0.75, isDark) > 0.6 && !showsTitle(p);
}

// Play: the cockpit's scanner (right of the middle screen) shows its green rings; on the level
// screen and through the launch it stays dark.
inline bool isScannerGreen(const unsigned char* c) { return c[1] > 100 && c[0] < 100 && c[2] < 100; }
inline bool showsPlay(const WindowPicture& p)
{
    return p.share(0.61, 0.81, 0.70, 0.95, isScannerGreen) > 0.01;
}

}  // namespace GameScreens
