/*
 * Passes transcript lines to the installed recorder callback. While none is installed, it holds up
 * to 1000 lines and drops any further ones. Installing a recorder replays the held lines in order
 * and then empties the buffer. Installing null makes later lines wait again. fvoRecordIfListening
 * never holds a line.
 */
#include "devserver/standin/standin_recorder.h"

#include <vector>

namespace {

// Enough for everything that happens before the server installs its recorder.
constexpr std::size_t cinMaxWaitingLines = 1000;

tfnStandInRecorder vfnRecorder = nullptr;
std::vector<std::string> vtxWaiting;

}  // namespace

void fvoSetStandInRecorder(tfnStandInRecorder recorder) {
    vfnRecorder = recorder;
    if (vfnRecorder == nullptr) return;
    for (const std::string& line : vtxWaiting) vfnRecorder(line.c_str());
    vtxWaiting.clear();
}

void fvoRecord(const std::string& line) {
    if (vfnRecorder != nullptr) {
        vfnRecorder(line.c_str());
    } else if (vtxWaiting.size() < cinMaxWaitingLines) {
        vtxWaiting.push_back(line);
    }
}

void fvoRecordIfListening(const std::string& line) {
    if (vfnRecorder != nullptr) vfnRecorder(line.c_str());
}
