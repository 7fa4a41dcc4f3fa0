// wavegen: synthesises the game's three feedback jingles and writes them as
// 16-bit mono WAV files into the folder given as the only argument.
//
// The committed files in assets/sounds are checked byte for byte against a
// fresh run, so every sample must come out identical on every build. That is
// why sine and exp are computed here from +, -, *, / only (libm results may
// differ between versions) and why nothing is random.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kLn2 = 0.69314718055994530942;
// -3 dBFS leaves headroom for the mixer in the program and for cheap speakers.
constexpr double kPeak = 0.70794578438413791;
// Partials above this would fold back below Nyquist as inharmonic whistles.
constexpr double kMaxPartialHz = 9000.0;

// sin(2*pi*cycles). Working in cycles lets the reduction be exact (floor),
// and the Taylor series on [-pi/2, pi/2] is far below 16-bit resolution.
double sinCycles(double cycles)
{
    double x = cycles - std::floor(cycles);
    if (x >= 0.5)
        x -= 1.0;
    if (x > 0.25)
        x = 0.5 - x;
    else if (x < -0.25)
        x = -0.5 - x;
    const double r = 2.0 * kPi * x;
    const double r2 = r * r;
    double s = -1.0 / 1307674368000.0;
    s = 1.0 / 6227020800.0 + r2 * s;
    s = -1.0 / 39916800.0 + r2 * s;
    s = 1.0 / 362880.0 + r2 * s;
    s = -1.0 / 5040.0 + r2 * s;
    s = 1.0 / 120.0 + r2 * s;
    s = -1.0 / 6.0 + r2 * s;
    s = 1.0 + r2 * s;
    return r * s;
}

double cosCycles(double cycles) { return sinCycles(cycles + 0.25); }

// exp(x) by halving into the range where a short series converges, then
// squaring back up.
double expDet(double x)
{
    int halvings = 0;
    while (x > 0.5 || x < -0.5) {
        x *= 0.5;
        ++halvings;
    }
    double term = 1.0;
    double sum = 1.0;
    for (int i = 1; i <= 16; ++i) {
        term *= x / i;
        sum += term;
    }
    while (halvings-- > 0)
        sum *= sum;
    return sum;
}

double midiToHz(double note) { return 440.0 * expDet((note - 69.0) * kLn2 / 12.0); }

// Raised-cosine ramp 0..1: no corner at either end, so no click.
double smoothRamp(double u)
{
    if (u <= 0.0)
        return 0.0;
    if (u >= 1.0)
        return 1.0;
    return 0.5 - 0.5 * cosCycles(0.5 * u);
}

struct Partial {
    double ratio;  // to the fundamental
    double amp;
    double decay;  // extra decay per second; upper partials fade first, which keeps long notes mellow
};

struct Timbre {
    std::vector<Partial> partials;
    double attack;   // s
    double decay;    // s, time constant from peak towards sustain
    double sustain;  // level the note settles to while held
    double release;  // s
};

struct Note {
    double start;       // s
    double gate;        // s held before release
    double midi;
    double gain;
    const Timbre *timbre;
    double bendFrom = 0.0;   // semitones below target at onset: gives a bouncy "boing"
    double bendTime = 0.0;   // s
    double vibDepth = 0.0;   // fraction of frequency
    double vibRate = 5.5;    // Hz
    double vibDelay = 0.15;  // s, so short notes stay steady and only held ones sing
};

class Mix {
public:
    explicit Mix(double seconds) : buf_(static_cast<std::size_t>(seconds * kRate + 0.5), 0.0) {}

    void add(const Note &n)
    {
        const Timbre &t = *n.timbre;
        const double baseHz = midiToHz(n.midi);
        const long first = std::lround(n.start * kRate);
        const long count = std::lround((n.gate + t.release) * kRate);
        const long gateEnd = std::lround(n.gate * kRate);

        std::vector<Partial> parts;
        for (const Partial &p : t.partials)
            if (p.ratio * baseHz < kMaxPartialHz)
                parts.push_back(p);
        std::vector<double> phase(parts.size(), 0.0);
        std::vector<double> fade(parts.size(), 1.0);
        std::vector<double> fadeStep(parts.size());
        for (std::size_t k = 0; k < parts.size(); ++k)
            fadeStep[k] = expDet(-parts[k].decay / kRate);

        const double settleStep = expDet(-1.0 / (t.decay * kRate));
        double settle = 1.0;  // distance still to fall from peak to sustain
        double vibPhase = 0.0;
        double levelAtRelease = 0.0;

        for (long i = 0; i < count; ++i) {
            const long at = first + i;
            if (at < 0 || at >= static_cast<long>(buf_.size()))
                break;
            const double sec = static_cast<double>(i) / kRate;

            double env;
            if (i < gateEnd) {
                env = smoothRamp(sec / t.attack) * (t.sustain + (1.0 - t.sustain) * settle);
                levelAtRelease = env;
            } else {
                const double u = static_cast<double>(i - gateEnd) / (t.release * kRate);
                env = levelAtRelease * (1.0 - smoothRamp(u));
            }
            settle *= settleStep;

            double hz = baseHz;
            if (n.bendTime > 0.0 && sec < n.bendTime) {
                const double left = 1.0 - smoothRamp(sec / n.bendTime);
                hz *= expDet(-n.bendFrom * left * kLn2 / 12.0);
            }
            if (n.vibDepth > 0.0) {
                const double depth = n.vibDepth * smoothRamp((sec - n.vibDelay) / 0.2);
                hz *= 1.0 + depth * sinCycles(vibPhase);
                vibPhase += n.vibRate / kRate;
            }

            double s = 0.0;
            for (std::size_t k = 0; k < parts.size(); ++k) {
                s += parts[k].amp * fade[k] * sinCycles(phase[k]);
                phase[k] += parts[k].ratio * hz / kRate;
                if (phase[k] >= 1.0)
                    phase[k] -= std::floor(phase[k]);
                fade[k] *= fadeStep[k];
            }
            buf_[static_cast<std::size_t>(at)] += n.gain * env * s;
        }
    }

    // A little room sound so the tones don't feel dry and clinical; small
    // comb filters with damping, kept well under the direct sound.
    void addRoom(double wet)
    {
        const int delays[] = {557, 593, 641, 677};
        std::vector<double> out(buf_.size(), 0.0);
        for (int d : delays) {
            std::vector<double> line(static_cast<std::size_t>(d), 0.0);
            std::size_t pos = 0;
            double damp = 0.0;
            for (std::size_t i = 0; i < buf_.size(); ++i) {
                const double delayed = line[pos];
                damp = delayed * 0.6 + damp * 0.4;
                line[pos] = buf_[i] + damp * 0.72;
                pos = (pos + 1) % line.size();
                out[i] += delayed;
            }
        }
        for (std::size_t i = 0; i < buf_.size(); ++i)
            buf_[i] += out[i] * (wet / 4.0);
    }

    // Whatever the notes did, the file itself starts and ends in silence.
    void fadeEdges(double inSec, double outSec)
    {
        const std::size_t n = buf_.size();
        const std::size_t in = static_cast<std::size_t>(inSec * kRate);
        const std::size_t out = static_cast<std::size_t>(outSec * kRate);
        for (std::size_t i = 0; i < in && i < n; ++i)
            buf_[i] *= smoothRamp(static_cast<double>(i) / in);
        for (std::size_t i = 0; i < out && i < n; ++i)
            buf_[n - 1 - i] *= smoothRamp(static_cast<double>(i) / out);
    }

    std::vector<std::int16_t> toPcm() const
    {
        double peak = 0.0;
        for (double v : buf_)
            peak = std::max(peak, std::fabs(v));
        const double scale = peak > 0.0 ? kPeak * 32767.0 / peak : 0.0;
        std::vector<std::int16_t> pcm(buf_.size());
        for (std::size_t i = 0; i < buf_.size(); ++i) {
            long v = std::lround(buf_[i] * scale);
            v = std::clamp(v, -32768L, 32767L);
            pcm[i] = static_cast<std::int16_t>(v);
        }
        return pcm;
    }

private:
    std::vector<double> buf_;
};

void putLe(std::string &out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

// Bytes are assembled explicitly so the file never depends on host layout.
bool writeWav(const std::filesystem::path &path, const std::vector<std::int16_t> &pcm)
{
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::string b;
    b.reserve(44 + dataBytes);
    b += "RIFF";
    putLe(b, 36 + dataBytes, 4);
    b += "WAVE";
    b += "fmt ";
    putLe(b, 16, 4);
    putLe(b, 1, 2);              // PCM
    putLe(b, 1, 2);              // mono
    putLe(b, kRate, 4);
    putLe(b, kRate * 2, 4);      // byte rate
    putLe(b, 2, 2);              // block align
    putLe(b, 16, 2);             // bits
    b += "data";
    putLe(b, dataBytes, 4);
    for (std::int16_t s : pcm)
        putLe(b, static_cast<std::uint16_t>(s), 2);

    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f)
        return false;
    f.write(b.data(), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(f);
}

// Bright but rounded, like a toy trumpet: the upper partials die away
// quickly so the fast run sparkles without buzzing.
const Timbre kBrass{
    {{1, 1.00, 0.8}, {2, 0.50, 2.0}, {3, 0.30, 3.5}, {4, 0.16, 5.0}, {5, 0.08, 7.0}, {6, 0.04, 9.0}},
    0.012, 0.25, 0.55, 0.28};

// The same voice for the final chord, but it keeps its body while held so the
// ending feels like an arrival rather than a fade.
const Timbre kBrassHeld{
    {{1, 1.00, 0.3}, {2, 0.45, 1.2}, {3, 0.25, 2.2}, {4, 0.12, 3.5}, {5, 0.06, 5.0}, {6, 0.03, 7.0}},
    0.020, 0.30, 0.80, 0.30};

// Glockenspiel-like sparkle; inharmonic ratios are what make it read as a bell.
const Timbre kBell{
    {{1, 1.00, 2.5}, {2.76, 0.30, 6.0}, {5.40, 0.10, 12.0}},
    0.004, 0.5, 0.0, 0.35};

// Soft, round mallet tone for the calm tune.
const Timbre kMallet{
    {{1, 1.00, 1.2}, {2, 0.20, 5.0}, {3.9, 0.08, 14.0}},
    0.008, 0.35, 0.35, 0.22};

// Warm pad under the calm tune's last note, almost a pure sine.
const Timbre kPad{
    {{1, 1.00, 0.3}, {2, 0.10, 1.5}},
    0.08, 0.6, 0.7, 0.25};

// Hollow, ocarina-like voice: mostly odd partials, gentle ones only.
const Timbre kHop{
    {{1, 1.00, 0.5}, {2, 0.12, 2.0}, {3, 0.18, 3.0}, {5, 0.05, 6.0}},
    0.010, 0.18, 0.6, 0.16};

// Rising G-C-E-G, then a held C major chord with a bell on top.
std::vector<std::int16_t> meijin()
{
    Mix m(1.70);
    const double step = 0.095;
    const double run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i)
        m.add({0.01 + i * step, 0.075, run[i], 0.5, &kBrass});
    const double chordAt = 0.01 + 4 * step + 0.02;
    const double chord[] = {60, 64, 67, 72, 76};
    const double chordGain[] = {0.26, 0.22, 0.24, 0.30, 0.22};
    for (int i = 0; i < 5; ++i) {
        // A few milliseconds of strum, low to high: sounds livelier and keeps
        // the partials of all voices from peaking together at the onset.
        const double strum = 0.008 * i;
        Note n{chordAt + strum, 0.92 - strum, chord[i], chordGain[i], &kBrassHeld};
        n.vibDepth = 0.003;
        n.vibDelay = 0.25;
        m.add(n);
    }
    m.add({chordAt + 0.05, 0.05, 84, 0.12, &kBell});
    m.add({chordAt + 0.17, 0.05, 88, 0.10, &kBell});
    m.add({chordAt + 0.29, 0.05, 91, 0.08, &kBell});
    m.addRoom(0.35);
    m.fadeEdges(0.004, 0.05);
    return m.toPcm();
}

// G-C-E-D, settling home on C over a quiet pad: pleasant but not a fanfare.
std::vector<std::int16_t> maamaa()
{
    Mix m(1.40);
    const double step = 0.17;
    const double tune[] = {67, 72, 76, 74};
    for (int i = 0; i < 4; ++i)
        m.add({0.01 + i * step, 0.12, tune[i], 0.6, &kMallet});
    const double homeAt = 0.01 + 4 * step;
    Note home{homeAt, 0.40, 72, 0.7, &kMallet};
    home.vibDepth = 0.002;
    m.add(home);
    m.add({homeAt, 0.38, 60, 0.18, &kPad});
    m.add({homeAt, 0.38, 64, 0.14, &kPad});
    m.add({homeAt, 0.38, 67, 0.14, &kPad});
    m.addRoom(0.4);
    m.fadeEdges(0.004, 0.06);
    return m.toPcm();
}

// Three hops upward, each sliding up into its pitch, the last one held and
// singing a little: "you can do it!"
std::vector<std::int16_t> ganbare()
{
    Mix m(1.20);
    const double hops[] = {67, 72, 79};
    const double gates[] = {0.10, 0.10, 0.42};
    const double starts[] = {0.01, 0.19, 0.37};
    for (int i = 0; i < 3; ++i) {
        Note n{starts[i], gates[i], hops[i], 0.6, &kHop};
        n.bendFrom = 3.0;
        n.bendTime = 0.045;
        if (i == 2) {
            n.vibDepth = 0.006;
            n.vibRate = 6.0;
            n.vibDelay = 0.12;
        }
        m.add(n);
    }
    // A soft third below the last hop makes it sound hopeful rather than bare.
    Note under{starts[2] + 0.02, gates[2] - 0.02, 76, 0.25, &kHop};
    m.add(under);
    m.addRoom(0.3);
    m.fadeEdges(0.004, 0.05);
    return m.toPcm();
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argc > 0 ? argv[0] : "wavegen");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "wavegen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }

    struct Job {
        const char *name;
        std::vector<std::int16_t> (*make)();
    };
    const Job jobs[] = {{"meijin.wav", meijin}, {"maamaa.wav", maamaa}, {"ganbare.wav", ganbare}};
    for (const Job &j : jobs) {
        if (!writeWav(dir / j.name, j.make())) {
            std::fprintf(stderr, "wavegen: cannot write %s\n", (dir / j.name).string().c_str());
            return 1;
        }
    }
    return 0;
}
