// The title screen: logo over the stars, the bottom lines and the four-page menu.
#pragma once

#include <string>

class CGame;
class CMenu;
class CMenuItem;
class CMenuPage;
namespace Tz::OpenGL {
class CTzGLRenderer;
}

// CTitleMenu: created once by the game after the assets and options exist, so the option
// labels are right from the first frame; destroyed with the game. The Title modes call update
// every step and draw every frame. The menu keeps its page and selection across visits.
// An entry changes the option in memory (a volume is heard at once); the options file is
// written when the player leaves a page after a change, and again by the game at exit.
class CTitleMenu {
public:
    enum Action {
        ActionExit = 0,
        ActionStartGame = 1,
        ActionInvertY = 11,
        ActionDust = 21,
        ActionTerrainDetail = 22,
        ActionQuality = 23,
        ActionMusicVolume = 24,
        ActionEffectsVolume = 25,
    };

    explicit CTitleMenu(CGame* game);
    ~CTitleMenu();

    void update();         // one step of menu input and its action
    void draw();           // one frame
    std::string pictureKey() const;  // what draw shows (see CStillPicture)
    void refreshLabels();  // the option labels from the options

    CMenu* menu;  // owned; owns the pages and items below
    CMenuPage* mainPage;
    CMenuPage* optionsPage;
    CMenuPage* graphicsPage;
    CMenuPage* controlsPage;
    CMenuItem* dustItem;
    CMenuItem* terrainItem;
    CMenuItem* qualityItem;  // cycles the picture: Fast, Full, Auto
    CMenuItem* musicItem;    // steps the music volume up, 10 wraps to 0
    CMenuItem* effectsItem;  // likewise the effects volume
    CMenuItem* invertYItem;

private:
    void act(int action);
    void drawBackdrop();  // black sky with full stars
    void drawOverlay();   // logo, the best score and the bottom lines
    std::string bestLine() const;  // the best score and level as shown; "" while none is kept

    CGame* game;                          // owner, not owned
    Tz::OpenGL::CTzGLRenderer* renderer;  // the game's, not owned
    bool changed;                         // an option changed since the file was written
};
