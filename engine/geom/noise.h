#pragma once

#include <array>
#include <cstdint>

namespace eng {

// Smooth gradient noise on a triangular lattice, summed over octaves (fractal noise). The same seed
// gives the same field on every machine. Values lie in -1 to 1. Props use it to cluster and jitter.
class FractalNoise {
public:
    explicit FractalNoise(uint32_t seed = 0);

    void set_seed(uint32_t seed);
    uint32_t get_seed() const { return seed_; }
    // Lattice cells per pixel of input: 0.01 gives features about 100 pixels across.
    void set_frequency(double frequency) { frequency_ = frequency; }
    double get_frequency() const { return frequency_; }
    void set_octaves(int octaves) { octaves_ = octaves < 1 ? 1 : (octaves > 16 ? 16 : octaves); }
    int get_octaves() const { return octaves_; }
    // Each octave's frequency is the last one's times the lacunarity, its weight times the gain.
    void set_lacunarity(double lacunarity) { lacunarity_ = lacunarity; }
    double get_lacunarity() const { return lacunarity_; }
    void set_gain(double gain) { gain_ = gain; }
    double get_gain() const { return gain_; }

    double get_noise_2d(double x, double y) const;
    // One octave at lattice coordinates, in -1 to 1.
    double single_2d(double x, double y, uint32_t octave_seed) const;

private:
    uint32_t seed_ = 0;
    double frequency_ = 0.01;
    double lacunarity_ = 2.0;
    double gain_ = 0.5;
    int octaves_ = 5;
    std::array<uint8_t, 512> perm_{};
};

}  // namespace eng
