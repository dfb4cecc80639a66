// The page the game runs in, as the browser front end talks to it: its size
// and safe-area insets, the messages it shows the player, when the canvas is
// ready to show, the sound's running state, the screen's sleep, share codes
// from its address or pasted, and texts offered for copying (a progress backup). The page side is
// library_tintrove.js.
#pragma once

#include "frontends/web/PageScreen.h"

#include <string>

namespace tintrove::WebPage {

PageMetrics ReadMetrics();
// A message for the player about `slot` ("storage", "sound", "data", ...),
// replacing the last one about it; an empty text takes it away.
void Notice(const std::string& slot, const std::string& text);
// The game cannot go on: the page shows why.
void Fail(const std::string& text);
// The canvas holds a drawn frame: the first, or the first since the drawing
// context came back. The page shows it from then on.
void CanvasDrawn();
// Runs the sound (the page is in front and the player has touched it) or
// suspends it (the page went to the background).
void SetAudioRunning(bool running);
// Asks that the screen stay on while the page is in front.
void KeepAwake();
// Takes over a text the page allocated (and frees it); null reads as empty.
std::string TakeText(char* text);
// The share code the page's address holds, once (a link opened or changed);
// empty when it holds none.
std::string TakeShareCode();
// What the player pastes when asked `question`; empty when they cancel.
std::string AskToPaste(const std::string& question);
// Offers `text` (`what` names it) for the player to copy: onto the clipboard
// where the browser allows, and in a box they can copy it from.
void OfferCopy(const std::string& text, const std::string& what);

} // namespace tintrove::WebPage
