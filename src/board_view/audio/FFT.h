#pragma once

#include <complex>
#include <span>
#include <vector>

namespace fizzmere::board_view {

/// A fast Fourier transform over a windowed buffer of samples.
class FFT
{
public:
    using ComplexNumber = std::complex<float>;

    /// A power of two, at least 4.
    explicit FFT(int spectrumSize);

    /// In place, and unscaled in both directions. The length must be a power of two.
    static void Process(std::span<ComplexNumber> data, bool forward);
    static void Forward(std::span<ComplexNumber> data) { Process(data, true); }

    /// Takes the first `spectrumSize` samples.
    void AnalyzeInput(std::span<const float> samples);

    /// Resamples the lower half of the spectrum onto the buffer, or onto its first `spectrumSize` values.
    void ReadBuffer(std::span<float> buffer) const;

private:
    std::vector<float> window;
    std::vector<ComplexNumber> spectrum;
    std::vector<float> magnitudes;
};

} // namespace fizzmere::board_view
