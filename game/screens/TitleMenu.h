// The title screen: logo over the stars, the bottom lines and the menu with its options pages.
#pragma once

#include <string>

#include "game/screens/Menu.h"

class CGame;
class CMenuItem;
class CMenuPage;
class CSettingsPages;
namespace Tz::OpenGL {
class CTzGLRenderer;
}

// CTitleMenu: created once by the game after the assets and options exist, so the option
// labels are right from the first frame; destroyed with the game. The Title modes call update
// every step and draw every frame. The menu keeps its page and selection across visits.
// Its pages: main, options (Graphics, Sound, Controls), graphics, and the sound, controls and
// keys pages it shares with the pause menu (CSettingsPages). An entry changes the option in
// memory; the options file is written when the player leaves a page after a change, and again
// by the game at exit.
class CTitleMenu {
public:
    enum Action {
        ActionExit = 0,
        ActionStartGame = 1,
        ActionDust = 21,
        ActionTerrainDetail = 22,
        ActionQuality = 23,
    };

    explicit CTitleMenu(CGame* game);
    ~CTitleMenu();

    void update();         // one step of menu input and its action
    void draw();           // one frame
    std::string pictureKey() const;  // what draw shows (see CStillPicture)
    void refreshLabels();  // the option labels from the options

    CMenu* menu;  // owned; owns the pages and items below
    CSettingsPages* settings;  // owned: the sound, controls and keys pages
    CMenuPage* mainPage;
    CMenuPage* optionsPage;
    CMenuPage* graphicsPage;
    CMenuItem* dustItem;
    CMenuItem* terrainItem;
    CMenuItem* qualityItem;  // the picture: Fast, Full, Auto

private:
    void act(int action, CMenu::Press press);
    void drawBackdrop();  // black sky with full stars
    void drawOverlay();   // logo, the best score and the bottom lines
    const char* helpKeyName() const;  // the help key's name, as the bottom line tells it
    std::string bestLine() const;  // the best score and level as shown; "" while none is kept

    CGame* game;                          // owner, not owned
    Tz::OpenGL::CTzGLRenderer* renderer;  // the game's, not owned
};
