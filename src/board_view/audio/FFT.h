#pragma once

#include <complex>
#include <span>
#include <vector>

namespace fizzmere::board_view {

/// A fast Fourier transform.
class FFT
{
public:
    using ComplexNumber = std::complex<float>;

    /// In place, and unscaled in both directions. The length must be a power of two.
    static void Process(std::span<ComplexNumber> data, bool forward);
    static void Forward(std::span<ComplexNumber> data) { Process(data, true); }
};

} // namespace fizzmere::board_view
