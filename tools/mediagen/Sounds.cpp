// Sound recipes: every effect of the game, synthesised. All are mono; the table normalises them
// to a −1 dBFS peak. Loops are built from parts that repeat exactly over the loop (tones with a
// whole number of cycles) plus noise folded over its ends, so they join without a click.
#include "tools/mediagen/Recipes.h"
#include "tools/mediagen/Synth.h"

#include <cmath>

namespace MediaGen {

namespace {
const double kTwoPi = 6.283185307179586;
const int kEdgeFade = 96;  // samples of fade at both ends of a one-shot (about 2 ms)

// Fills `out` with `seconds` of a voice evaluated at each sample time t (seconds).
template <class Voice>
void render(CSound& out, double seconds, Voice voice)
{
    out.resize(seconds);
    for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = voice(double(i) / kSampleRate);
}

// A one-shot, optionally saturated (drive > 0) so that its body stands up to its attack.
template <class Voice>
void oneShot(CSound& out, double seconds, Voice voice, float drive = 0)
{
    render(out, seconds, voice);
    if (drive > 0) saturate(out, drive);
    fadeEnds(out, kEdgeFade);
}

// Noise that repeats every `seconds`: rendered longer, then folded onto itself.
template <class Voice>
CSound loopedNoise(double seconds, double overlap, Voice voice)
{
    CSound s;
    render(s, seconds + overlap, voice);
    foldLoop(s, int(std::lround(overlap * kSampleRate)));
    return s;
}

// A resonant knock or clunk: filtered impulse bank with a short noise tick.
struct Knock
{
    CFilter modes[3];
    float gains[3];
    COnePole tick;
    Knock(double f1, double f2, double f3, double q)
    {
        const double f[3] = {f1, f2, f3};
        for (int k = 0; k < 3; ++k) modes[k].set(f[k], q);
        gains[0] = 1.0f;
        gains[1] = 0.6f;
        gains[2] = 0.3f;
        tick.set(2500);
    }
    float next(float excitation, float noise)
    {
        float out = 0;
        for (int k = 0; k < 3; ++k) out += gains[k] * modes[k].band(excitation);
        return out + tick.low(noise * std::fabs(excitation));
    }
};

// A clunk: a knock bank struck by a burst at time `at`.
float strike(double t, double at, double width) { return t >= at && t < at + width ? float(1.0 - (t - at) / width) : 0.0f; }
}  // namespace

void synthLaserHeavy(CRecipeContext& ctx)
{
    COscillator saw, square, sub;
    CFilter tone;
    COnePole hiss;
    hiss.set(3000);
    oneShot(ctx.sound, 0.45, [&](double t) {
        double f = 170 + 1500 * std::exp(-t / 0.045);
        tone.set(500 + 7000 * std::exp(-t / 0.09), 1.2);
        float body = tone.low(0.6f * saw.next(f, Wave::Saw) + 0.35f * square.next(f * 1.503, Wave::Square));
        float thump = sub.next(95 * std::exp(-t / 0.12) + 40, Wave::Sine) * float(std::exp(-t / 0.07));
        float burst = (ctx.random.bipolar() - hiss.low(ctx.random.bipolar())) * float(std::exp(-t / 0.015));
        return body * attackDecay(t, 0.002, 0.11) + 0.9f * thump + 0.4f * burst;
    }, 2.5f);
}

void synthLaserSmall(CRecipeContext& ctx)
{
    COscillator square, sine;
    CFilter tone;
    oneShot(ctx.sound, 0.22, [&](double t) {
        double f = 620 + 2300 * std::exp(-t / 0.03);
        tone.set(1500 + 6000 * std::exp(-t / 0.05), 1.5);
        float v = tone.low(0.6f * square.next(f, Wave::Square) + 0.5f * sine.next(f * 2, Wave::Sine));
        return v * attackDecay(t, 0.001, 0.05);
    }, 2.0f);
}

void synthLaserTurret(CRecipeContext& ctx)
{
    COscillator buzz, ring, wobble;
    CFilter band;
    oneShot(ctx.sound, 0.6, [&](double t) {
        double sweep = 300 + 1600 * std::exp(-t / 0.09);
        band.set(900 + 2500 * std::exp(-t / 0.12), 3.0);
        float carrier = buzz.next(196 + 20 * wobble.next(31, Wave::Sine), Wave::Saw);
        float v = band.band(carrier * ring.next(sweep, Wave::Sine) + 0.3f * carrier);
        return (v + 0.05f * ctx.random.bipolar()) * attackDecay(t, 0.003, 0.17);
    }, 2.5f);
}

void synthExplosion(CRecipeContext& ctx)
{
    CFilter roar, rumble, crackle;
    COscillator boom;
    crackle.set(3200, 2.0);
    float brown = 0;
    oneShot(ctx.sound, 3.4, [&](double t) {
        float white = ctx.random.bipolar();
        brown = brown * 0.995f + white * 0.1f;
        roar.set(180 + 4200 * std::exp(-t / 0.22), 0.9);
        rumble.set(90 + 200 * std::exp(-t / 0.8), 1.1);
        float body = roar.low(white) * attackDecay(t, 0.004, 0.55);
        float tail = rumble.low(brown) * 2.5f * attackDecay(t, 0.05, 1.3);
        float low = boom.next(30 + 45 * std::exp(-t / 0.25), Wave::Sine) * attackDecay(t, 0.003, 0.6);
        float pop = ctx.random.uniform() < 0.004 * std::exp(-t / 0.5) ? ctx.random.bipolar() * 6.0f : 0.0f;
        return 0.9f * body + tail + 0.9f * low + crackle.band(pop) * 0.5f;
    }, 2.5f);
    CSound& s = ctx.sound;
    const int fade = int(0.4 * kSampleRate);  // long tail into silence
    for (int i = 0; i < fade; ++i) s.samples[s.samples.size() - 1 - size_t(i)] *= float(i) / fade;
}

// Two seconds of engine: harmonics of 55 Hz and a turbine whine, all whole cycles in the loop,
// over folded rushing air.
void synthEngineLoop(CRecipeContext& ctx)
{
    const double length = 2.0;
    CFilter air;
    air.set(700, 0.8);
    CSound noise = loopedNoise(length, 0.25, [&](double) { return air.low(ctx.random.bipolar()); });
    render(ctx.sound, length, [&](double t) {
        float hum = 0;
        for (int k = 1; k <= 8; ++k) hum += float(std::sin(kTwoPi * 55 * k * t + k * 0.7) / k);
        float pulse = 1.0f + 0.2f * float(std::sin(kTwoPi * 6 * t));  // 6 Hz throb, 12 cycles a loop
        float whine = 0.08f * float(std::sin(kTwoPi * 1320 * t) + 0.5 * std::sin(kTwoPi * 1980.5 * t));
        return 0.35f * hum * pulse + whine;
    });
    for (size_t i = 0; i < ctx.sound.samples.size(); ++i) ctx.sound.samples[i] += 0.9f * noise.samples[i];
}

namespace {
// The engine's spool: pitch p (0 idle .. 1 running) drives hum, whine and air together.
struct Spool
{
    COscillator hum, whine;
    CFilter tone, air;
    float next(double p, float level, CRandom& random)
    {
        tone.set(200 + 1200 * p, 1.0);
        air.set(300 + 600 * p, 0.8);
        float h = tone.low(hum.next(22 + 33 * p, Wave::Saw));
        float w = 0.1f * float(p) * whine.next(300 + 1020 * p, Wave::Sine);
        return level * (0.7f * h + w + 0.5f * float(p) * air.low(random.bipolar()));
    }
};
}  // namespace

void synthEngineStart(CRecipeContext& ctx)
{
    Spool spool;
    COscillator ignition;
    oneShot(ctx.sound, 2.0, [&](double t) {
        double p = 1.0 - std::exp(-t / 0.5);
        float level = std::min(1.0f, float(t / 0.15)) * (t > 1.6 ? float(1 - (t - 1.6) / 0.4) : 1.0f);
        float thump = ignition.next(60, Wave::Sine) * attackDecay(t - 0.05, 0.005, 0.12);
        return spool.next(p, level, ctx.random) + 0.8f * thump;
    });
}

void synthEngineStop(CRecipeContext& ctx)
{
    Spool spool;
    oneShot(ctx.sound, 1.8, [&](double t) {
        double p = std::exp(-t / 0.45);
        float level = float(std::exp(-t / 0.7)) * std::min(1.0f, float(t / 0.02));
        return spool.next(p, level, ctx.random);
    }, 1.5f);
}

namespace {
// A clean blip: a sine with a little second harmonic, raised-cosine edges.
float blip(COscillator& osc, double t, double f, double start, double length)
{
    double local = t - start;
    if (local < 0 || local > length) return 0;
    float v = osc.next(f, Wave::Sine);
    return (v + 0.25f * v * v * v) * gate(local, 0.004, length - 0.024, 0.02) * float(std::exp(-local / (length * 0.6)));
}
}  // namespace

void synthMenuMove(CRecipeContext& ctx)
{
    COscillator osc;
    oneShot(ctx.sound, 0.07, [&](double t) { return blip(osc, t, 1180, 0, 0.065); });
}

void synthMenuUp(CRecipeContext& ctx)
{
    COscillator a, b;
    oneShot(ctx.sound, 0.17, [&](double t) { return blip(a, t, 880, 0, 0.07) + blip(b, t, 1320, 0.075, 0.09); });
}

void synthMenuDown(CRecipeContext& ctx)
{
    COscillator a, b;
    oneShot(ctx.sound, 0.17, [&](double t) { return blip(a, t, 1320, 0, 0.07) + blip(b, t, 880, 0.075, 0.09); });
}

void synthMenuBad(CRecipeContext& ctx)
{
    COscillator osc;
    CFilter tone;
    tone.set(900, 0.9);
    oneShot(ctx.sound, 0.32, [&](double t) {
        float env = gate(t, 0.005, 0.09, 0.02) * attackDecay(t, 0, 0.08) + gate(t - 0.16, 0.005, 0.11, 0.03) * attackDecay(t - 0.16, 0, 0.1);
        return tone.low(osc.next(146, Wave::Square)) * env;
    });
}

// Eight seconds of wind: a low roar and a whistling band that wanders, folded over one second.
void synthAmbientWind(CRecipeContext& ctx)
{
    CFilter roar, whistle;
    roar.set(260, 0.7);
    ctx.sound = loopedNoise(8.0, 1.0, [&](double t) {
        float white = ctx.random.bipolar();
        double wander = 0.5 + 0.3 * std::sin(kTwoPi * t / 4.5) + 0.2 * std::sin(kTwoPi * t / 1.7 + 1.0);
        whistle.set(380 + 520 * wander, 6.0);
        float gust = 0.6f + 0.4f * float(std::sin(kTwoPi * t / 3.1) * std::sin(kTwoPi * t / 5.3));
        return gust * (1.2f * roar.low(white) + 0.35f * float(wander) * whistle.band(white));
    });
}

void synthMessage(CRecipeContext& ctx)
{
    oneShot(ctx.sound, 0.8, [&](double t) {
        auto bell = [&](double f, double start) {
            double local = t - start;
            if (local < 0) return 0.0f;
            float v = 0;
            const double ratios[4] = {1.0, 2.0, 2.76, 4.07};
            const double decays[4] = {0.28, 0.16, 0.09, 0.05};
            for (int k = 0; k < 4; ++k) v += float(std::sin(kTwoPi * f * ratios[k] * local) * std::exp(-local / decays[k]) / (k + 1));
            return v * std::min(1.0f, float(local / 0.002));
        };
        return bell(1568, 0) + 0.8f * bell(2349, 0.085);
    });
}

void synthMessageError(CRecipeContext& ctx)
{
    COscillator a, b;
    CFilter tone;
    tone.set(700, 0.7);
    oneShot(ctx.sound, 0.75, [&](double t) {
        float vib = float(1 + 0.006 * std::sin(kTwoPi * 7 * t));
        float first = a.next(392 * vib, Wave::Square) * gate(t, 0.01, 0.2, 0.05) * attackDecay(t, 0.0, 0.25);
        float second = b.next(277 * vib, Wave::Square) * gate(t - 0.3, 0.01, 0.3, 0.12) * attackDecay(t - 0.3, 0.0, 0.3);
        return tone.low(first + second);
    });
}

// The launch doors: a latch clunk, three seconds of heavy rumble and servo grind, a stop thud.
void synthLaunchDoors(CRecipeContext& ctx)
{
    Knock latch(95, 210, 640, 8), stop(70, 160, 420, 6);
    CFilter rumble, grind;
    rumble.set(140, 0.9);
    COscillator servo;
    float brown = 0;
    oneShot(ctx.sound, 3.9, [&](double t) {
        float white = ctx.random.bipolar();
        brown = brown * 0.996f + white * 0.08f;
        grind.set(500 + 150 * std::sin(kTwoPi * 1.3 * t), 4.0);
        float moving = gate(t - 0.15, 0.4, 2.35, 0.35);
        float motor = rumble.low(brown) * 3.0f + 0.25f * servo.next(58 + 4 * std::sin(kTwoPi * 0.5 * t), Wave::Saw) +
                      0.2f * grind.band(white) * float(0.6 + 0.4 * std::sin(kTwoPi * 9 * t));
        float clunks = latch.next(strike(t, 0, 0.004) * 2.0f, white) + stop.next(strike(t, 3.2, 0.006) * 2.5f, white);
        return motor * moving + clunks;
    }, 2.0f);
}

void synthPilotKnock(CRecipeContext& ctx)
{
    Knock hull(240, 610, 1350, 12);
    oneShot(ctx.sound, 0.45, [&](double t) {
        float hit = strike(t, 0.002, 0.0015) + 0.8f * strike(t, 0.17, 0.0015);
        return hull.next(hit * 3.0f, ctx.random.bipolar());
    }, 3.0f);
}

void synthAirlockOpen(CRecipeContext& ctx)
{
    Knock seal(120, 330, 900, 7);
    CFilter hiss;
    oneShot(ctx.sound, 1.5, [&](double t) {
        float white = ctx.random.bipolar();
        hiss.set(2500 + 4000 * std::exp(-t / 0.5), 0.8);
        float air = hiss.high(white) * attackDecay(t - 0.08, 0.04, 0.45);
        return 0.7f * air + seal.next(strike(t, 0.0, 0.004) * 2.0f, white);
    }, 2.5f);
}

void synthAirlockClose(CRecipeContext& ctx)
{
    Knock seal(105, 290, 820, 7);
    CFilter hiss;
    hiss.set(4000, 0.8);
    oneShot(ctx.sound, 1.1, [&](double t) {
        float white = ctx.random.bipolar();
        float air = hiss.high(white) * gate(t, 0.03, 0.25, 0.15);
        return 0.5f * air + seal.next(strike(t, 0.42, 0.005) * 2.5f, white);
    }, 2.5f);
}

namespace {
// A beep at the start of a loop of `period` seconds; silence after it joins the loop cleanly.
void rangeBeep(CSound& out, double period, double beep, double f)
{
    render(out, period, [&](double t) {
        float v = float(std::sin(kTwoPi * f * t) + 0.3 * std::sin(kTwoPi * 2 * f * t));
        return v * gate(t, 0.006, beep - 0.018, 0.012);
    });
}
}  // namespace

void synthPilotRangeLong(CRecipeContext& ctx) { rangeBeep(ctx.sound, 1.0, 0.14, 988); }

void synthPilotRangeShort(CRecipeContext& ctx) { rangeBeep(ctx.sound, 0.3, 0.08, 1319); }

void synthPilotFootstep(CRecipeContext& ctx)
{
    COnePole crunch;
    crunch.set(2200);
    COscillator thud;
    // Grit: a cluster of tiny clicks in the first 70 ms.
    double grains[12];
    for (double& g : grains) g = ctx.random.range(0.005, 0.075);
    oneShot(ctx.sound, 0.26, [&](double t) {
        float grit = 0;
        for (double g : grains) grit += t >= g && t < g + 0.004 ? ctx.random.bipolar() * float(1 - (t - g) / 0.004) : 0.0f;
        float body = thud.next(85, Wave::Sine) * attackDecay(t, 0.004, 0.05);
        return crunch.low(grit * 2.0f + 0.3f * ctx.random.bipolar() * attackDecay(t, 0.005, 0.04)) + 0.8f * body;
    }, 3.0f);
}

// Two seconds of an eerie warble: two voices with vibrato, every rate a whole number of cycles in
// the loop, so the phase returns exactly.
void synthSaucerWarble(CRecipeContext& ctx)
{
    render(ctx.sound, 2.0, [&](double t) {
        // Phase of f0 + depth·sin(2π·rate·t), integrated.
        auto voice = [&](double f0, double rate, double depth) {
            double phase = kTwoPi * f0 * t + depth / rate * (1 - std::cos(kTwoPi * rate * t));
            return std::sin(phase);
        };
        double a = voice(330, 6, 40), b = voice(497, 4, 25);
        double tremolo = 0.75 + 0.25 * std::sin(kTwoPi * 8 * t);
        return float((0.6 * a + 0.4 * b + 0.15 * a * b) * tremolo);
    });
}

void synthTargetLock(CRecipeContext& ctx)
{
    COscillator osc;
    CFilter tone;
    tone.set(5000, 0.8);
    oneShot(ctx.sound, 0.14, [&](double t) {
        return tone.low(osc.next(1760 + 120 * t / 0.14, Wave::Triangle)) * gate(t, 0.004, 0.1, 0.03) * float(std::exp(-t / 0.08));
    });
}

void synthTargetLockComplete(CRecipeContext& ctx)
{
    COscillator a, b, c, d;
    CFilter tone;
    tone.set(4500, 0.8);
    oneShot(ctx.sound, 0.95, [&](double t) {
        float v = a.next(1319, Wave::Triangle) * gate(t, 0.004, 0.06, 0.015) +
                  b.next(1760, Wave::Triangle) * gate(t - 0.1, 0.004, 0.06, 0.015) +
                  c.next(2349, Wave::Triangle) * gate(t - 0.2, 0.004, 0.6, 0.12) * float(std::exp(-std::max(0.0, t - 0.2) / 0.4)) +
                  0.5f * d.next(2349 * 1.5, Wave::Sine) * gate(t - 0.2, 0.01, 0.5, 0.2);
        return tone.low(v);
    });
}

}  // namespace MediaGen
