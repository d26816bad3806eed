// The development server's transcript: one line per event, "<channel>| <text>".
#pragma once

#include <string>
#include <string_view>

// Receives each finished line, without its line break.
using tfnTranscriptSink = void (*)(const char* line);

class tclTranscript {
public:
    // A null sink writes to standard output.
    void fvoSetSink(tfnTranscriptSink sink);
    // A muted transcript drops every line (the quiet mode).
    void fvoSetMuted(bool muted) { vboMuted = muted; }
    bool fboMuted() const { return vboMuted; }

    // One event: each "\n"-separated piece of the text becomes a line of its own; a single
    // trailing line break is dropped.
    void fvoLine(std::string_view channel, std::string_view text);

    // Text that arrives in pieces (the server console): complete lines are printed as they
    // end; the rest waits until its line ends, another event is printed, or fvoFlush.
    void fvoText(std::string_view channel, std::string_view text);

    void fvoFlush();

private:
    void fvoEmit(std::string_view channel, std::string_view text);

    tfnTranscriptSink vfnSink = nullptr;
    bool vboMuted = false;
    std::string vtxPendingChannel;
    std::string vtxPending;
    std::string vtxLine;
};
