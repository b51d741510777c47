#include "board_view/audio/FFT.h"

#include "core/Error.h"
#include "core/math/Scalar.h"

#include <bit>

namespace fizzmere::board_view {

FFT::FFT(int spectrumSize)
{
    if (spectrumSize < 4 || !std::has_single_bit(static_cast<unsigned>(spectrumSize)))
        throw Error("The size of a spectrum must be a power of two, at least 4");
    for (int i = 0; i < spectrumSize; ++i)
        window.push_back(0.54f - 0.46f * std::cos(pi * static_cast<float>(i) / static_cast<float>(spectrumSize)));
    spectrum.resize(window.size());
    magnitudes.resize(window.size() / 2);
}

void FFT::Process(std::span<ComplexNumber> data, bool forward)
{
    const std::size_t count = data.size();
    if (!std::has_single_bit(count))
        throw Error("The length of a transform must be a power of two");

    for (std::size_t i = 0, reversed = 0; i + 1 < count; ++i)
    {
        if (i < reversed)
            std::swap(data[i], data[reversed]);
        for (std::size_t bit = count / 2; ((reversed ^= bit) & bit) == 0;)
            bit /= 2;
    }

    for (std::size_t half = 1; half < count; half *= 2)
    {
        const ComplexNumber step = std::polar(1.f, (forward ? -pi : pi) / static_cast<float>(half));
        ComplexNumber turn = 1;
        for (std::size_t first = 0; first < half; ++first, turn *= step)
            for (std::size_t i = first; i < count; i += 2 * half)
            {
                const ComplexNumber turned = turn * data[i + half];
                data[i + half] = data[i] - turned;
                data[i] += turned;
            }
    }
}

void FFT::AnalyzeInput(std::span<const float> samples)
{
    if (samples.size() < window.size())
        throw Error("Too few samples for the spectrum");
    for (std::size_t i = 0; i < window.size(); ++i)
        spectrum[i] = samples[i] * window[i];
    Forward(spectrum);
    for (std::size_t i = 0; i < magnitudes.size(); ++i)
        magnitudes[i] = std::abs(spectrum[i]);
}

void FFT::ReadBuffer(std::span<float> buffer) const
{
    const std::size_t count = std::min(buffer.size(), window.size());
    const float step = count > 1 ? static_cast<float>(magnitudes.size() - 2) / static_cast<float>(count - 1) : 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const float x = step * static_cast<float>(i);
        const auto bin = static_cast<std::size_t>(x);
        buffer[i] = LerpUnclamped(magnitudes[bin], magnitudes[bin + 1], x - static_cast<float>(bin));
    }
}

} // namespace fizzmere::board_view
