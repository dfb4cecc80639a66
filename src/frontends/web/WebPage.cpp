// The C++ side of the page calls; library_tintrove.js holds their page side.
#include "frontends/web/WebPage.h"

#include <cstdlib>

extern "C" {
void tintrove_page_metrics(float* out);
void tintrove_page_notice(const char* slot, const char* text);
void tintrove_page_fail(const char* text);
void tintrove_page_drawn();
void tintrove_audio_set_running(int running);
void tintrove_page_keep_awake();
char* tintrove_page_take_share_code();
char* tintrove_page_ask_paste(const char* question);
void tintrove_page_offer_copy(const char* text, const char* what);
}

namespace tintrove::WebPage {

PageMetrics ReadMetrics() {
    // The page fills these in a fixed order: CSS width and height, pixel ratio, then the insets
    // clockwise from the top. An entry it leaves unwritten stays 0, and a new value needs a larger
    // array, or the page writes past its end.
    float values[7] = {};
    tintrove_page_metrics(values);
    PageMetrics page;
    page.CssSize = {values[0], values[1]};
    page.DevicePixelRatio = values[2];
    page.InsetTop = values[3];
    page.InsetRight = values[4];
    page.InsetBottom = values[5];
    page.InsetLeft = values[6];
    return page;
}

void Notice(const std::string& slot, const std::string& text) {
    // The pointers are only borrowed from the caller's strings, so the page has to read the text
    // during the call.
    tintrove_page_notice(slot.c_str(), text.c_str());
}

void Fail(const std::string& text) {
    tintrove_page_fail(text.c_str());
}

void CanvasDrawn() {
    tintrove_page_drawn();
}

void SetAudioRunning(bool running) {
    tintrove_audio_set_running(running ? 1 : 0);
}

void KeepAwake() {
    tintrove_page_keep_awake();
}

std::string TakeText(char* text) {
    if (text == nullptr) {
        return {};
    }
    // Copies before freeing, as the block is gone afterwards. It must come from malloc, and each
    // pointer may be passed here only once.
    std::string taken(text);
    std::free(text);
    return taken;
}

std::string TakeShareCode() {
    return TakeText(tintrove_page_take_share_code());
}

std::string AskToPaste(const std::string& question) {
    // A null and an empty text both come back as an empty string, so callers cannot tell them
    // apart.
    return TakeText(tintrove_page_ask_paste(question.c_str()));
}

void OfferCopy(const std::string& text, const std::string& what) {
    tintrove_page_offer_copy(text.c_str(), what.c_str());
}

} // namespace tintrove::WebPage
