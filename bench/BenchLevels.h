// Level texts the benchmarks share.
#pragma once

namespace tintrove::benchlevels {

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
