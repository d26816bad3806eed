// The development server prints the HUD text temporary entity as
// "hud| x=0.0198975 y=0.839966 effect=0 colour1=r,g,b,a colour2=... fadein=2 fadeout=2
// hold=7 [fx=...] channel=2 text="..."". These read such a line back into the message's
// fixed-point fields, so tests compare the values the engine received.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

struct tstHudFields {
    int vinX = 0;  // positions in 1/8192 of the screen
    int vinY = 0;
    int vinEffect = -1;
    std::string vtxColour1;
    std::string vtxColour2;
    int vinFadeIn = 0;  // times in 1/256 s
    int vinFadeOut = 0;
    int vinHold = 0;
    int vinEffectTime = -1;  // -1 when the message has no effect time
    int vinChannel = -1;
    std::string vtxText;
};

// The text after "KEY=" up to the next blank; empty when the key is absent.
inline std::string ftxHudField(std::string_view line, std::string_view key) {
    const std::string pattern = " " + std::string(key) + "=";
    std::size_t at = line.find(pattern);
    if (at == std::string_view::npos) {
        if (line.substr(0, key.size() + 1) != std::string(key) + "=") return "";
        at = 0;
    } else {
        at += 1;
    }
    at += key.size() + 1;
    const std::size_t end = line.find(' ', at);
    return std::string(line.substr(at, end == std::string_view::npos ? end : end - at));
}

inline int finHudFixed(std::string_view line, std::string_view key, double scale) {
    const std::string text = ftxHudField(line, key);
    if (text.empty()) return -1;
    return static_cast<int>(std::lround(std::strtod(text.c_str(), nullptr) * scale));
}

// Reads the text of a "hud|" line (without the channel); false when it is none.
inline bool fboReadHudLine(std::string_view line, tstHudFields& fields) {
    const std::size_t text = line.find(" text=\"");
    if (text == std::string_view::npos || line.size() < text + 8 || line.back() != '"') {
        return false;
    }
    fields.vtxText = std::string(line.substr(text + 7, line.size() - text - 8));
    const std::string_view head = line.substr(0, text);
    fields.vinX = finHudFixed(head, "x", 8192.0);
    fields.vinY = finHudFixed(head, "y", 8192.0);
    fields.vinEffect = std::atoi(ftxHudField(head, "effect").c_str());
    fields.vtxColour1 = ftxHudField(head, "colour1");
    fields.vtxColour2 = ftxHudField(head, "colour2");
    fields.vinFadeIn = finHudFixed(head, "fadein", 256.0);
    fields.vinFadeOut = finHudFixed(head, "fadeout", 256.0);
    fields.vinHold = finHudFixed(head, "hold", 256.0);
    fields.vinEffectTime = finHudFixed(head, "fx", 256.0);
    fields.vinChannel = std::atoi(ftxHudField(head, "channel").c_str());
    return true;
}

// The field values of a style as the engine must receive them.
struct tstHudStyleCase {
    const char* vtxStyle;
    int vinX;
    int vinY;
    int vinEffect;
    const char* vtxColour1;
    const char* vtxColour2;
    int vinFadeIn;
    int vinFadeOut;
    int vinHold;
    int vinEffectTime;
    int vinChannel;
};

constexpr tstHudStyleCase cstStatusStyle = {"status", 163,  6881, 0, "0,255,0,0", "0,255,0,0", 512,
                                            512,      1792, -1,   2};
