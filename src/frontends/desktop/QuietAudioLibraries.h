// Keeps the sound libraries' own chatter off the terminal, so that a start
// without an audio device shows the game's one line and nothing before it.
#pragma once

namespace tintrove {

// Before the first OpenAL call, while no other thread runs: OpenAL Soft's log
// level goes to 0 (no lines) and ALSA, which it may load, gets an error
// handler that prints nothing. A player who sets ALSOFT_LOGLEVEL to look into
// the sound keeps both libraries' lines.
void QuietAudioLibraries();

} // namespace tintrove
