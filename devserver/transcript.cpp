/*
 * Formats every event as "<channel>| <text>" and sends it to a sink function or standard output.
 * Whole events go through fvoLine. Console text arriving in pieces is held in a pending buffer and
 * emitted line by line. Any pending partial line is flushed before another event, so output keeps
 * its order.
 */
#include "devserver/transcript.h"

#include <cstdio>

void tclTranscript::fvoSetSink(tfnTranscriptSink sink) {
    vfnSink = sink;
}

void tclTranscript::fvoLine(std::string_view channel, std::string_view text) {
    if (vboMuted) return;
    // Pending console text is printed first so that it comes before the event that interrupted it.
    fvoFlush();
    // "a\nb\n" gives the lines "a" and "b"; an empty text still gives one line with nothing after
    // the "| ".
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            fvoEmit(channel, text.substr(start));
            return;
        }
        fvoEmit(channel, text.substr(start, end - start));
        start = end + 1;
    }
}

void tclTranscript::fvoText(std::string_view channel, std::string_view text) {
    if (vboMuted) return;
    // A piece on another channel first prints the unfinished line of the old one, so lines from
    // two channels never run together.
    if (!vtxPending.empty() && vtxPendingChannel != channel) fvoFlush();
    vtxPendingChannel.assign(channel);
    for (char c : text) {
        if (c == '\n') {
            fvoEmit(vtxPendingChannel, vtxPending);
            vtxPending.clear();
        } else {
            vtxPending.push_back(c);
        }
    }
}

void tclTranscript::fvoFlush() {
    if (vtxPending.empty()) return;
    fvoEmit(vtxPendingChannel, vtxPending);
    vtxPending.clear();
}

void tclTranscript::fvoEmit(std::string_view channel, std::string_view text) {
    // One buffer reused for every line; the sink gets it without the line break, standard output
    // with it.
    vtxLine.assign(channel);
    vtxLine.append("| ");
    vtxLine.append(text);
    if (vfnSink != nullptr) {
        vfnSink(vtxLine.c_str());
        return;
    }
    vtxLine.push_back('\n');
    std::fwrite(vtxLine.data(), 1, vtxLine.size(), stdout);
}
