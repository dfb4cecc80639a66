// The pictures levels are built around: each motif is one emoji of the colour
// emoji font drawn over a board of its size, with the animation its revealed
// picture plays. The picture read at the board's resolution is the level's
// end layout, and every coloured cell of it takes one ring. The lessons come
// first in play order and each teaches one idea.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tintrove::levelgen {

struct Motif {
    std::string_view Name;
    char32_t Emoji;
    int32_t Columns;
    int32_t Rows;
    std::string_view Animation;
    // Candidates tried; boards of many rings and colours need more to find
    // some the solver proves in time.
    int Attempts = 16;
};

enum class Idea {
    Stack,  // rings of one colour stacked into one cell
    Mix,    // two colours landing on each other make a third
    Return, // a ring that does not match its landed stack flips back
    Bottom, // a merged pair goes to the bottom of its stack
};

struct Lesson {
    Motif Picture;
    Idea Teaches;
};

inline constexpr std::array<Lesson, 6> Lessons = {{
    {{"fire engine", U'\U0001F692', 2, 1, "bounce", 60}, Idea::Stack},
    {{"bus", U'\U0001F68C', 2, 1, "wiggle", 60}, Idea::Mix},
    {{"crab", U'\U0001F980', 3, 2, "wiggle", 600}, Idea::Return},
    {{"shaved ice", U'\U0001F367', 3, 3, "bounce", 600}, Idea::Bottom},
    {{"apple", U'\U0001F34E', 2, 2, "bounce", 60}, Idea::Stack},
    {{"blossom", U'\U0001F338', 2, 2, "spin", 60}, Idea::Mix},
}};

inline constexpr std::array Motifs = {
    // Small boards.
    Motif{"hamburger", U'\U0001F354', 2, 2, "bounce"},
    Motif{"fries", U'\U0001F35F', 2, 2, "wiggle"},
    Motif{"gift", U'\U0001F381', 2, 2, "bounce"},
    Motif{"peach", U'\U0001F351', 2, 2, "pulse"},
    Motif{"car", U'\U0001F697', 3, 2, "bounce"},
    Motif{"tram", U'\U0001F683', 3, 2, "sway"},
    Motif{"doughnut", U'\U0001F369', 3, 2, "spin"},
    Motif{"hedgehog", U'\U0001F994', 3, 2, "wiggle"},
    Motif{"panda", U'\U0001F43C', 3, 3, "wiggle"},
    // Three by three.
    Motif{"strawberry", U'\U0001F353', 3, 3, "bounce"},
    Motif{"watermelon", U'\U0001F349', 3, 3, "wiggle"},
    Motif{"snail", U'\U0001F40C', 3, 3, "wiggle"},
    Motif{"ladybird", U'\U0001F41E', 3, 3, "bounce"},
    Motif{"turtle", U'\U0001F422', 4, 3, "sway"},
    Motif{"puppy", U'\U0001F436', 4, 3, "wiggle"},
    Motif{"mango", U'\U0001F96D', 3, 3, "bounce"},
    Motif{"kiwi", U'\U0001F95D', 3, 3, "spin"},
    Motif{"cake", U'\U0001F370', 3, 3, "pulse"},
    Motif{"chocolate", U'\U0001F36B', 3, 3, "bounce"},
    Motif{"sushi", U'\U0001F363', 3, 3, "wiggle"},
    Motif{"trophy", U'\U0001F3C6', 3, 3, "spin"},
    Motif{"gem", U'\U0001F48E', 3, 3, "spin"},
    Motif{"maple leaf", U'\U0001F341', 3, 3, "sway"},
    Motif{"football", U'\U000026BD', 3, 3, "spin"},
    Motif{"magnet", U'\U0001F9F2', 3, 3, "pulse"},
    Motif{"fox", U'\U0001F98A', 3, 3, "wiggle"},
    Motif{"hamster", U'\U0001F439', 3, 3, "bounce"},
    Motif{"ship", U'\U0001F6A2', 3, 3, "sway"},
    Motif{"book", U'\U0001F4D5', 3, 3, "pulse"},
    Motif{"taco", U'\U0001F32E', 3, 3, "wiggle"},
    Motif{"chicken", U'\U0001F414', 3, 3, "bounce"},
    Motif{"cookie", U'\U0001F36A', 3, 3, "spin"},
    Motif{"birthday cake", U'\U0001F382', 3, 4, "pulse"},
    Motif{"hibiscus", U'\U0001F33A', 3, 3, "sway"},
    Motif{"earth", U'\U0001F30D', 3, 3, "spin"},
    Motif{"coconut", U'\U0001F965', 3, 3, "bounce"},
    Motif{"cow", U'\U0001F42E', 3, 3, "wiggle"},
    Motif{"puzzle", U'\U0001F9E9', 3, 3, "pulse"},
    // Four by four.
    Motif{"lemon", U'\U0001F34B', 4, 4, "bounce"},
    Motif{"bee", U'\U0001F41D', 4, 4, "wiggle", 40},
    Motif{"bear", U'\U0001F43B', 4, 4, "bounce"},
    Motif{"lion", U'\U0001F981', 4, 4, "pulse"},
    Motif{"tulip", U'\U0001F337', 3, 4, "sway"},
    Motif{"pineapple", U'\U0001F34D', 3, 5, "sway"},
    Motif{"daisy", U'\U0001F33C', 4, 4, "spin", 40},
    Motif{"nazar", U'\U0001F9FF', 4, 4, "spin", 40},
    Motif{"rice ball", U'\U0001F359', 4, 4, "bounce"},
    Motif{"raccoon", U'\U0001F99D', 4, 3, "wiggle"},
    Motif{"house", U'\U0001F3E0', 4, 4, "bounce"},
    Motif{"castle", U'\U0001F3F0', 4, 4, "pulse"},
    Motif{"rocket", U'\U0001F680', 4, 4, "bounce"},
    Motif{"rainbow", U'\U0001F308', 4, 4, "sway", 40},
    Motif{"mouse", U'\U0001F42D', 4, 3, "wiggle"},
    Motif{"drum", U'\U0001F941', 4, 4, "bounce", 40},
    Motif{"tiger", U'\U0001F42F', 4, 4, "wiggle", 40},
    Motif{"mushroom", U'\U0001F344', 4, 4, "bounce"},
    Motif{"sailboat", U'\U000026F5', 4, 4, "sway"},
    Motif{"owl", U'\U0001F989', 3, 4, "wiggle", 40},
    Motif{"crystal ball", U'\U0001F52E', 4, 5, "pulse", 40},
    Motif{"fish", U'\U0001F41F', 4, 3, "wiggle"},
    // Five by five.
    Motif{"tree", U'\U0001F333', 5, 5, "sway", 40},
    Motif{"cherries", U'\U0001F352', 4, 5, "bounce", 40},
    Motif{"sunflower", U'\U0001F33B', 4, 5, "spin", 40},
    Motif{"penguin", U'\U0001F427', 3, 5, "wiggle", 40},
    Motif{"peacock", U'\U0001F99A', 5, 5, "sway", 40},
    Motif{"cupcake", U'\U0001F9C1', 4, 5, "bounce", 40},
    Motif{"honey", U'\U0001F36F', 4, 5, "wiggle", 40},
    Motif{"unicorn", U'\U0001F984', 5, 5, "sway", 40},
    Motif{"pumpkin", U'\U0001F383', 5, 4, "pulse", 40},
    Motif{"grapes", U'\U0001F347', 4, 5, "bounce", 40},
    Motif{"parrot", U'\U0001F99C', 5, 5, "sway", 40},
    Motif{"balloon", U'\U0001F388', 3, 4, "bounce", 40},
    Motif{"butterfly", U'\U0001F98B', 5, 4, "wiggle", 40},
};

} // namespace tintrove::levelgen
