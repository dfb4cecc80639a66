// Level texts the benchmarks share.
#pragma once

#include <cstdint>
#include <string>

namespace tintrove::benchlevels {

// A board of `size` x `size` rings of four colours, every cell taken.
inline std::string FullBoard(int32_t size) {
    std::string text = std::to_string(size) + " " + std::to_string(size);
    const uint32_t colors[] = {4278190335u, 16711935u, 65535u, 4294902015u};
    for (int grid = 0; grid < 2; ++grid) {
        for (int32_t cell = 0; cell < size * size; ++cell) {
            text += ' ';
            text += std::to_string(grid == 0 ? colors[cell % 4] : 0u);
        }
    }
    return text + " 12 0";
}

// Five reds in a row and a red picture row on a 5 x 5 board: four swipes to
// the right stack them on the last cell, where the red destination takes all
// five and the level is won.
inline constexpr const char* RowLevel = "5 5 "
                                        "4278190335 4278190335 4278190335 4278190335 4278190335 "
                                        "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
                                        "4278190335 4278190335 4278190335 4278190335 4278190335 "
                                        "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
                                        "4";

} // namespace tintrove::benchlevels
