// The game's entry point in a browser. Before main runs, the page (loader.js)
// has fetched the shipped data into /data and the font into /fonts; main builds
// the game and hands its loop to the browser's animation frames.
#include "frontends/web/WebGame.h"

#include <emscripten/emscripten.h>

namespace {

// Lives as long as the page: the browser calls its frames after main returns.
tintrove::WebGame* Game = nullptr;

void RunFrame(void* game) {
    static_cast<tintrove::WebGame*>(game)->Frame();
}

} // namespace

// The page's hooks for tests (see WebGame), each a JSON text valid until the next call.
namespace {
const char* Hold(std::string text) {
    static std::string held;
    held = std::move(text);
    return held.c_str();
}
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* tintrove_state_json() {
    return Hold(Game != nullptr ? Game->StateJson() : "null");
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tintrove_ui_spot_json(const char* path) {
    return Hold(Game != nullptr ? Game->UiSpotJson(path) : "null");
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tintrove_cell_spot_json(int x, int y) {
    return Hold(Game != nullptr ? Game->CellSpotJson(x, y) : "null");
}

int main() {
    Game = new tintrove::WebGame();
    if (!Game->Start("/data", "/fonts/DejaVuSans-Bold.ttf")) {
        return 1;
    }
    emscripten_set_main_loop_arg(RunFrame, Game, 0, 0);
    return 0;
}
