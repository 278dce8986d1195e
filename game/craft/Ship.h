// The player's craft as a controller: keys to steering, the flight model, guns and flight states.
#pragma once

#include "game/craft/Steering.h"

class CGame;
struct CPilot;

// CShip: one instance for the whole run, created by the game before the mode controller.
// The craft has no body of its own: its position and orientation are the mode controller's
// camera, its gauges (speed, heat, energy, systems, airlock, flight state) the mode
// controller's fields. CShip holds only the steering requested in this step, the smoothed
// rates applied, in radians per step of 25 ms, and whether a stranded craft has said so.
// update() acts only in Play, once per step, after the mode controller's own step and before
// the world's.
//
// The methods live in sources named for their concern:
//   ShipFlight.cpp  the step's order, manual flight, guns, the unpowered fall, smoothing
//   ShipStates.cpp  systems switch, landing, life on the ground, take-off, entry, return
class CShip {
public:
    explicit CShip(CGame* game);

    void reset();        // inputs and rates to 0; on entering Play
    void update();       // one step of 25 ms
    void updateRates();  // each rate moves 0.001 towards its input, or snaps within 0.002

    // Steering requests for this step, radians per step; cleared by updateRates
    void addYaw(float amount);    // positive turns the nose left
    void addPitch(float amount);  // positive raises the nose
    void addRoll(float amount);   // positive raises the right wing (banks left)

    CGame* game;       // owner, not owned
    float yawInput;    // requested this step
    float pitchInput;
    float rollInput;
    float yawRate;     // applied this step (smoothed)
    float pitchRate;
    float rollRate;

private:
    static constexpr float kTurnRate = 0.025f;  // radians per step of yaw while a turn key is held

    // Manual flight and what the states share with it (ShipFlight.cpp)
    bool runFlightState();  // the current state's step; false when the step ends there
    int turnKeys() const;   // +1 a left key held, -1 a right key, 0 neither; left wins
    int pitchKeys() const;  // +1 an up key held, -1 a down key, 0 neither; up wins
    // Keys, a captured mouse (when the option lets it steer) and the stick together, capped
    // at a held key's demand.
    SteeringDemand steeringDemand() const;
    void flyManual();
    bool levelWings();      // roll towards wings level; true when it rolled
    void steerPitch(float demand);  // pitch demand in a key's units, with the invert option
    void fire();            // two bolts with their glows, heat and cooldown
    void fallUnpowered();   // systems off or no energy: nose down, slowing, sinking
    void finishStep();      // smoothing, move, rotation, ceiling, mouse warp
    void recentrePointer(); // a captured pointer back to the window centre

    // Flight states (ShipStates.cpp)
    void handleSystemsKey();
    void requestLanding();
    void startReturn();
    void stepLanding();
    void stepLanded();
    bool walkNearestPilot();  // inside the landed step: the pilot walks, knocks and boards;
                              // false when no pilot is left within walking range
    void rescuePilot(CPilot* pilot);
    void stepLaunching();
    void stepEntering();
    bool stepReturning();     // false once the craft has left the planet

    float pitchTrim;  // radians added to this step's pitch rotation only (landing levels the nose)
    bool strandedWarned;  // landed without energy or a pilot in reach, and told so
};
