#include "board_view/audio/FFT.h"

#include "core/Error.h"
#include "core/math/Scalar.h"

#include <bit>

namespace fizzmere::board_view {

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

} // namespace fizzmere::board_view
