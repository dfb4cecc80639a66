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

// The page's state hook: the JSON `tintrove replay` prints, for tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tintrove_state_json() {
    static std::string json;
    json = Game != nullptr ? Game->StateJson() : std::string("null");
    return json.c_str();
}

int main() {
    Game = new tintrove::WebGame();
    if (!Game->Start("/data", "/fonts/DejaVuSans-Bold.ttf")) {
        return 1;
    }
    emscripten_set_main_loop_arg(RunFrame, Game, 0, 0);
    return 0;
}
