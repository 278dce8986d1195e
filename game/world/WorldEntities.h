// The records of everything on or above the planet in a level: plain structs the world's
// lists own, built by hand in tests.
#pragma once

#include <SDL/SDL_types.h>

// Positions are world units (x, z wrap every 200, y up), speeds units per step of 25 ms,
// lives and timers steps, angles radians. Each record is owned by one list of the world;
// a pointer to a glow from a bolt or a beam is not owned (the glow list owns it).

struct CGlow;

// A laser bolt. Only the craft fires them (fromPlayer 1); only those hit enemies.
struct CProjectile {
    float x, y, z;
    float heading, pitch;          // direction of travel
    float speed;                   // units per step; also the hit radius is twice this
    float red, green, blue, alpha; // trail colour
    int damage;                    // hit points taken from what it hits
    int life;                      // steps left
    float spriteSize;              // units, each sprite of the trail
    Uint8 fromPlayer;
    CGlow* glow;                   // travels with the bolt; owned by the glow list; may be null
};

// The visible beam of a turret shot; the hit was decided when it was fired.
struct CBeam {
    double startX, startY, startZ;  // muzzle
    double endX, endY, endZ;        // far end
    float red, green, blue, alpha;
    int life;                       // steps left; starts at 10
    float spriteSize;               // units
    CGlow* startGlow;               // owned by the glow list
    CGlow* endGlow;                 // owned by the glow list
};

// An explosion particle.
struct CSpark {
    float x, y, z;
    float vx, vy, vz;  // units per step
    float size;        // sprite size at full life, units
    int life;          // steps left; starts at 100
};

// A ground gun emplacement. Destroyed at 0 hit points or below, it stays as a wreck.
struct CTurret {
    float x, y, z;   // base point on the ground
    int hitPoints;   // starts at 1000
    int cooldown;    // steps until it may fire again
    int lockTicks;   // steps the craft has been within lock range
};

// An enemy saucer; at most one flies at a time.
struct CSaucer {
    float x, y, z;
    float vx, vy, vz;  // units per step
    Uint8 seesPlayer;  // last line-of-sight test to the craft; its signal lights show it
    int steerTimer;    // steps before it chooses a new course
    int hitPoints;     // starts at 1000
};

// A downed pilot. Rescued pilots stay in the list but are no longer drawn, counted or approached.
struct CPilot {
    float x, y, z;
    Uint8 rescued;
};

// A moving point light around shots and explosions; drawn as an OpenGL light.
struct CGlow {
    float x, y, z;
    float red, green, blue, alpha;  // the light uses red, green and blue
    float intensity;                // scales the colour
    float decay;                    // subtracted each step; 0 for glows their owner removes
    Uint8 dead;                     // set by the owner; removed at the next step
};

// A floating dust mote; motes never move.
struct CDustMote {
    float x, y, z;
    float size;  // sprite size, units
};
