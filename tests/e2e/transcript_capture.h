// The simulated engine's transcript captured in-process: a test sets fvoCapture as the
// transcript's sink and reads the lines captured since it last cleared them.
#pragma once

#include <string>
#include <vector>

using tstLines = std::vector<std::string>;

extern tstLines vtxCaptured;

void fvoCapture(const char* line);
// The captured lines as one text, for failure messages.
std::string ftxCaptured();
// How many captured lines equal the line.
int finCaptured(const std::string& line);
// The texts of one channel ("servercmd", "client 2 console"), in order.
tstLines fvtxChannel(const std::string& channel);
