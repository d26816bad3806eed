/*
 * Reads console lines from standard input without blocking a frame: each wait polls only until the
 * next frame is due. Bytes gather in a pending buffer from which whole lines are taken. On Windows
 * nothing is read this way and the input counts as ended at once.
 */
#include "devserver/terminal_input.h"

#include <utility>

#if !defined(_WIN32)
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#endif

#if defined(_WIN32)
// A Windows console cannot be waited on as a file; there the input is read line by line and
// time moves only with the directives.
bool tclTerminalInput::fboAvailable() {
    return false;
}

void tclTerminalInput::fvoWaitUntil(std::chrono::steady_clock::time_point) {
    vboEnded = true;
}
#else
bool tclTerminalInput::fboAvailable() {
    return isatty(STDIN_FILENO) == 1;
}

void tclTerminalInput::fvoWaitUntil(std::chrono::steady_clock::time_point moment) {
    if (vboEnded) return;
    // Rounded up, so a wait of 0.2 ms polls for 1 ms instead of 0, and an overdue moment polls
    // without waiting.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(moment - std::chrono::steady_clock::now());
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
    // A timeout or a poll error reads nothing and leaves the input open for the next call.
    if (ready <= 0) return;
    char buffer[4096];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count > 0) {
        vtxPending.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0 || errno != EINTR) {
        vboEnded = true;
    }
}
#endif

bool tclTerminalInput::fboTakeLine(std::string& line) {
    const std::size_t end = vtxPending.find('\n');
    if (end == std::string::npos) {
        if (!vboEnded || vtxPending.empty()) return false;
        line = std::move(vtxPending);
        vtxPending.clear();
        return true;
    }
    // With pending "ab\ncd" the line is "ab" and "cd" waits; once the input has ended, "cd" comes
    // out as the last line.
    line.assign(vtxPending, 0, end);
    vtxPending.erase(0, end + 1);
    return true;
}
