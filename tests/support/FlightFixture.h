// Test fixture: the game flying a level over a flat planet, keys through the window.
#pragma once

#include "support/GameFixture.h"

class CModeController;
class CTerrain;
class CWorld;
struct CPilot;

// FlightTest: on top of GameTest, puts a flat terrain at kGround in place of both of the
// game's terrains (the originals come back at tear-down), then starts a flight: Play on
// level 1 with the world emptied, Manual flight, systems on, the craft level at
// (0, kCruiseHeight, 0) facing -z at speed 0.1. A step is one whole game step
// (CGame::update) on the frozen clock; keys go through the window's event handling.
class FlightTest : public GameTest {
protected:
    static constexpr float kCruiseHeight = 50.0f;  // units

    void SetUp() override;
    void TearDown() override;

    CModeController& state();
    CWorld& world();
    float ground() const { return groundHeight; }  // units: the flat terrain's height

    void startFlight();                  // as SetUp leaves it; also between cases of a table
    void step(int count = 1);            // whole game steps
    void strike(SDLKey key);             // pressed for one step, released after it
    void strike(SDLKey first, SDLKey second);  // both pressed in the same step
    void placeCraft(double x, double y, double z);  // level, facing -z
    void setBank(float rise);            // level nose, right wing tip raised by rise (units)
    void land(bool systemsOn);           // Landed at the origin, at touchdown height
    CPilot* addPilot(float x, float z);  // on the ground; appended to the world's pilots

private:
    CTerrain* flat = nullptr;  // owned
    CTerrain* savedHigh = nullptr;
    CTerrain* savedLow = nullptr;
    float groundHeight = 0;
};
