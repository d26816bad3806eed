// What reaches the stand-in game library is recorded as transcript lines through the
// recorder that the development server installs. Lines recorded before that wait for it.
#pragma once

#include <string>

using tfnStandInRecorder = void (*)(const char* line);

void fvoSetStandInRecorder(tfnStandInRecorder recorder);
void fvoRecord(const std::string& line);
// Records only while a recorder is installed (for the unload, when nobody may come later).
void fvoRecordIfListening(const std::string& line);
