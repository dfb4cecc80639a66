// The pictures levels are built around: each motif is an end layout drawn in
// colour letters ('.' for a cell without colour, rows top first), with the
// animation its revealed picture plays. Every coloured cell takes one ring.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tintrove::levelgen {

struct MotifColor {
    char Letter;
    std::string_view Name; // as ColorsDB names it
    uint32_t Packed;
};

inline constexpr std::array<MotifColor, 11> MotifColors = {{
    {'R', "Red", 0xFF0000FFu},
    {'G', "Green", 0x00FF00FFu},
    {'B', "Blue", 0x0000FFFFu},
    {'Y', "Yellow", 0xFFFF00FFu},
    {'M', "Magenta", 0xFF00FFFFu},
    {'C', "Cyan", 0x00FFFFFFu},
    {'O', "Orange", 0xFF8000FFu},
    {'P', "Purple", 0x8000FFFFu},
    {'W', "White", 0xFFFFFFFFu},
    {'N', "Pink", 0xFF80C0FFu},
    {'K', "Brown", 0x8B4513FFu},
}};

// Mixing rules a colour plan may use: the two colours that make the third.
struct MotifRule {
    char Src1;
    char Src2;
    char Mix;
};

inline constexpr std::array<MotifRule, 8> MotifRules = {{
    {'R', 'G', 'Y'},
    {'R', 'B', 'M'},
    {'G', 'B', 'C'},
    {'R', 'Y', 'O'},
    {'B', 'M', 'P'},
    {'R', 'W', 'N'},
    {'O', 'G', 'K'},
    {'Y', 'C', 'G'},
}};

struct Motif {
    std::string_view Name;
    std::string_view Picture; // rows separated by '/'
    std::string_view Animation;
    // Candidates tried; pictures of many mixed colours need more to find some
    // the solver proves in time.
    int Attempts = 12;
};

inline constexpr std::array<Motif, 34> Motifs = {{
    {"domino", "B B", "bounce"},
    {"drop", "C/C", "bounce"},
    {"bar", "G G G", "wiggle"},
    {"tile", "Y Y/Y Y", "pulse"},
    {"flag", "R R/B B", "sway"},
    {"lolly", "Y Y R R R", "spin"},
    {"bow", "M M B B B", "wiggle"},
    {"bricks", "Y Y ./R R R", "bounce"},
    {"steps", "C C ./. G G/. G .", "bounce"},
    {"cherries", "R . R/G G G", "bounce"},
    {"heart", "R . R/R R R/. R .", "pulse"},
    {"mushroom", "R R R/. W ./. W .", "bounce"},
    {"tulip", "M . M/M M M/. G ./. G .", "sway"},
    {"boat", ". W . ./. W W ./B B B B", "sway"},
    {"leaf", ". G G/G G ./K K .", "sway"},
    {"tree", "G G G/G G G/. K ./. K .", "sway"},
    {"sun", "Y . . Y/. O O ./. O O ./Y . . Y", "spin"},
    {"car", ". R R . ./R R R R R/K . . K .", "bounce"},
    {"fish", ". O O . C/O O O C ./. O O . C", "wiggle"},
    {"house", ". R R ./R R R R/W B W W/W B W W", "bounce"},
    {"umbrella", ". P P P ./P P P P P/. . K . ./. K K . .", "sway"},
    {"bigheart", ". R . R ./R R R R R/. R R R ./. . R . .", "pulse"},
    {"flower", ". M . M ./M M Y M M/. M Y M ./. . G . ./. G G . .", "sway"},
    {"star", ". . Y . ./. Y Y Y ./Y Y Y Y Y/. Y . Y ./Y . . . Y", "spin"},
    {"apple", ". . K . ./. R R R ./R R R R R/R R R R R/. R . R .", "bounce"},
    {"cactus", ". G . . ./. G . G ./. G G G ./. G . . ./K K K . .", "wiggle"},
    {"kite", ". . N . ./. N N N ./N N N N N/. . K . ./. . . K .", "sway"},
    {"snail", "O O O . ./O . O . ./O O O . ./K K K K K", "wiggle"},
    // Pictures of several mixed colours, for the levels with three or four rules.
    {"bee", ". Y Y ./K Y Y K/. M M ./. C C .", "wiggle", 36},
    {"gift", "M M M M/M Y Y M/C C C C/. K K .", "bounce", 36},
    {"lantern", ". . K . ./. M M M ./Y C C Y ./. M M M ./. . K . .", "sway", 36},
    {"rocket", ". . M . ./. C M C ./. C Y C ./. M Y M ./K . . . K", "bounce", 36},
    {"candy", "C . . . C/C M Y M C/. M Y M ./. . K K ./. . . . .", "pulse", 36},
    {"balloons", "M M . C C/M M . C C/. Y Y . ./. Y Y . ./. . K K .", "bounce", 36},
}};

} // namespace tintrove::levelgen
