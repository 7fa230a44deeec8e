#pragma once
// The sound library underneath SDL's ALSA driver prints its own lines on
// standard error while SDL probes for a device (eight of them on a machine
// without a sound card). Those lines say nothing the program does not report
// itself in one line from SDL's error, so they are kept off the terminal.

namespace engine {

class AlsaMessages {
public:
    /// Installs a silent message handler in the ALSA library, when the system
    /// has one, before SDL opens the audio device. Safe to call more than once.
    static void silence();
};

} // namespace engine
