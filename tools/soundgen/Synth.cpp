/*
 * Makes and shapes mono sample buffers, then saves them as float WAV files. Generators return new
 * buffers, filters return a filtered copy, and mixing and enveloping change the buffer they are
 * given. Pitch, cutoff and loudness are passed as functions of time and called once per sample,
 * with time counted from the start of that buffer. Samples are not clipped at any stage, so sums
 * may go beyond 1.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace soundgen {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

// The sample count is rounded down. The length must not be negative.
Buffer Silence(double seconds) { return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0f); }

// Grows the target when the source runs past its end, so nothing is cut off. The start must not be
// negative, and the two must be different buffers, because a resize would alter the source as
// well.
void MixInto(Buffer& into, const Buffer& source, double at, float gain) {
    const auto offset = static_cast<std::size_t>(at * kRate);
    if (into.size() < offset + source.size()) into.resize(offset + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) into[offset + i] += source[i] * gain;
}

Buffer Tone(double seconds, const std::function<double(double)>& frequency,
            const std::function<double(double)>& envelope) {
    Buffer b = Silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] = static_cast<float>(std::sin(phase) * envelope(t));
        // Phase is summed step by step so that the wave stays continuous while the pitch moves.
        // Multiplying the current frequency by t would bend a glide to the wrong pitch.
        phase += kTwoPi * frequency(t) / kRate;
    }
    return b;
}

Buffer Noise(double seconds, std::uint64_t seed) {
    Buffer b = Silence(seconds);
    // This generator would stay at zero forever if it started there. The added 1 keeps seed 0 away
    // from that.
    std::uint64_t s = seed * 0x9E3779B97F4A7C15ull + 1;
    for (float& x : b) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        // The top 53 bits divided by 2 to the power 52 give 0 up to 2, and the subtraction centres
        // that on zero.
        x = static_cast<float>(static_cast<double>(s >> 11) / 4503599627370496.0 - 1.0);
    }
    return b;
}

namespace {
// Chamberlin state-variable filter; returns band-pass or low-pass output.
Buffer Svf(const Buffer& in, const std::function<double(double)>& centre, double q, bool band) {
    Buffer out(in.size());
    double low = 0, bandState = 0;
    // A higher q means less damping and a narrower band: 2.5 gives 0.4.
    const double damp = 1.0 / std::max(0.5, q);
    for (std::size_t i = 0; i < in.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // This filter becomes unstable when its step is too large, so the centre is capped at a
        // sixth of the rate, 7350 Hz, where f is 1. A request for 9000 Hz therefore runs at 7350.
        const double f = 2.0 * std::sin(M_PI * std::min(centre(t), kRate / 6.0) / kRate);
        low += f * bandState;
        const double high = in[i] - low - damp * bandState;
        bandState += f * high;
        out[i] = static_cast<float>(band ? bandState : low);
    }
    return out;
}
}  // namespace

Buffer BandPass(const Buffer& in, const std::function<double(double)>& centre, double q) {
    return Svf(in, centre, q, true);
}
Buffer LowPass(const Buffer& in, const std::function<double(double)>& cutoff) { return Svf(in, cutoff, 0.707, false); }

void ApplyEnvelope(Buffer& b, const std::function<double(double)>& envelope) {
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<float>(b[i] * envelope(static_cast<double>(i) / kRate));
}

// The attack is half a cosine from 0 to 1, which avoids a click, and it meets the decay exactly at
// 1. One tau later the level is about 0.37.
double Percussive(double t, double attack, double tau) {
    if (t < attack) return 0.5 - 0.5 * std::cos(M_PI * t / attack);
    return std::exp(-(t - attack) / tau);
}

double Swell(double t, double attack, double release, double length) {
    if (t < 0 || t > length) return 0;
    if (t < attack) return 0.5 - 0.5 * std::cos(M_PI * t / attack);
    if (t > length - release) return 0.5 - 0.5 * std::cos(M_PI * (length - t) / release);
    return 1;
}

// Writes a 44-byte header, then the raw samples. Numbers go out in the machine's own byte order,
// and WAV expects little-endian. The sizes are 32-bit, so the data must stay below 4 GiB.
void WriteWav(const Buffer& b, const std::string& path) {
    std::ofstream o(path, std::ios::binary);
    auto put32 = [&](std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(b.size() * 4);
    o.write("RIFF", 4);
    put32(36 + bytes);
    o.write("WAVEfmt ", 8);
    put32(16);
    put16(3);  // IEEE float
    put16(1);
    put32(kRate);
    put32(kRate * 4);
    put16(4);
    put16(32);
    o.write("data", 4);
    put32(bytes);
    o.write(reinterpret_cast<const char*>(b.data()), bytes);
    if (!o) throw std::runtime_error("cannot write " + path);
}

}  // namespace soundgen
