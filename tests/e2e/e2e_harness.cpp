/*
 * Runs the development server as a child process in a temporary server folder and turns what it
 * prints into a transcript for the end-to-end tests. tclServerFolder makes the folder, prepares it
 * through the server, writes the script and other files, and removes the folder when destroyed.
 * fstRunDevserverIn spawns the server with pipes on its standard output and standard error, reads
 * both until they close or the deadline passes, and splits standard output into lines. The free
 * helpers and tstTranscript members search those lines, while the case-script helpers bracket each
 * script line with "mark> " echoes so that fvoExpectReplies can compare each line's replies.
 */
#include "tests/e2e/e2e_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#ifndef ZORV_E2E_DEVSERVER
#define ZORV_E2E_DEVSERVER "zorv-devserver"
#endif
#ifndef ZORV_E2E_STANDIN_DIR
#define ZORV_E2E_STANDIN_DIR ""
#endif

namespace fs = std::filesystem;

namespace {

// A run that takes longer has hung; the case fails instead of the whole test run. Under
// emulation a run costs far more, so ZORV_RUN_TIMEOUT (seconds) can raise the limit.
constexpr int cinRunTimeoutSeconds = 60;

// A missing, zero, negative or non-numeric setting falls back to 60, since atoi gives 0 for text
// it cannot read; "120" gives 120.
int finRunTimeoutSeconds() {
    const char* setting = std::getenv("ZORV_RUN_TIMEOUT");
    const int seconds = setting != nullptr ? std::atoi(setting) : 0;
    return seconds > 0 ? seconds : cinRunTimeoutSeconds;
}

// Splits at spaces and tabs outside quotes, with no escapes. A quote runs to the next copy of the
// same character, and the quote characters themselves are dropped, so `a "b c" d` gives {a, b c,
// d}. An empty pair '' still makes an empty word because it sets inWord. An unclosed quote takes
// the rest of the text.
std::vector<std::string> fvtxSplitCommand(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = '\0';
    for (char c : text) {
        if (quote != '\0') {
            if (c == quote) {
                quote = '\0';
            } else {
                word.push_back(c);
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

// "console" gives "console| ", the form in which each transcript line names its channel.
std::string ftxPrefix(std::string_view channel) {
    return std::string(channel) + "| ";
}

}  // namespace

std::vector<std::string> fvtxDevserverCommand() {
    const char* setting = std::getenv("ZORV_DEVSERVER");
    // A variable that is set but empty counts as unset.
    if (setting != nullptr && setting[0] != '\0') return fvtxSplitCommand(setting);
    return {ZORV_E2E_DEVSERVER};
}

std::string ftxStandInDir() {
    const char* setting = std::getenv("ZORV_STANDIN_DIR");
    return setting != nullptr && setting[0] != '\0' ? setting : ZORV_E2E_STANDIN_DIR;
}

std::vector<std::string> tstTranscript::fvtxChannel(std::string_view channel) const {
    const std::string prefix = ftxPrefix(channel);
    std::vector<std::string> texts;
    for (const std::string& line : vtxLines) {
        // compare clamps the length to the line, so a line shorter than the prefix never matches.
        if (line.compare(0, prefix.size(), prefix) == 0)
            texts.push_back(line.substr(prefix.size()));
    }
    return texts;
}

bool tstTranscript::fboHasLine(std::string_view line) const {
    return finFind(line) >= 0;
}

int tstTranscript::finCountLines(std::string_view line) const {
    return finCount(vtxLines, line);
}

// This is a linear scan for an exact match, and fboHasLine relies on its -1 result.
int tstTranscript::finFind(std::string_view line) const {
    for (std::size_t i = 0; i < vtxLines.size(); ++i) {
        if (vtxLines[i] == line) return static_cast<int>(i);
    }
    return -1;
}

int tstTranscript::finCountStartingWith(std::string_view prefix) const {
    return ::finCountStartingWith(vtxLines, prefix);
}

bool tstTranscript::fboChannelMentions(std::string_view channel, std::string_view text) const {
    return fboMentions(fvtxChannel(channel), text);
}

std::string tstTranscript::ftxAll() const {
    // The exit code comes first so that a failure message shows it even when no line was printed.
    std::string text = "exit code " + std::to_string(vinExitCode) + "\n";
    for (const std::string& line : vtxLines) text += line + "\n";
    if (!vtxErrors.empty()) text += "standard error:\n" + vtxErrors;
    return text;
}

bool fboHoldsInOrder(const std::vector<std::string>& lines,
                     const std::vector<std::string>& expected) {
    // The expected lines must stand next to each other. With an empty expected list, search
    // returns lines.begin(), so the result is true unless lines is empty too.
    return std::search(lines.begin(), lines.end(), expected.begin(), expected.end()) != lines.end();
}

bool fboHoldsInSequence(const std::vector<std::string>& lines,
                        const std::vector<std::string>& expected) {
    // Each search starts just past the previous match, so a repeated expected line needs a
    // separate later line. An empty expected list is always held.
    auto at = lines.begin();
    for (const std::string& line : expected) {
        at = std::find(at, lines.end(), line);
        if (at == lines.end()) return false;
        ++at;
    }
    return true;
}

bool fboMentions(const std::vector<std::string>& lines, std::string_view text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

int finCount(const std::vector<std::string>& lines, std::string_view line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

int finCountStartingWith(const std::vector<std::string>& lines, std::string_view prefix) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.compare(0, prefix.size(), prefix) == 0;
    }));
}

// {"a", "b"} with "\n" gives "a\nb\n", and an empty list gives "".
std::string ftxJoin(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

tclServerFolder::tclServerFolder() = default;

tclServerFolder::~tclServerFolder() {
    // The path is empty when fboPrepare never got a temporary folder. Removal errors are ignored
    // so that the destructor cannot throw.
    if (vpaFolder.empty()) return;
    std::error_code code;
    fs::remove_all(vpaFolder, code);
}

bool tclServerFolder::fboPrepare(bool release) {
    std::error_code code;
    std::string pattern = (fs::temp_directory_path(code) / "zorv-e2e-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string's own buffer, so pattern holds the real folder
    // name afterwards.
    if (code || mkdtemp(pattern.data()) == nullptr) {
        vtxError = "cannot make a temporary folder";
        return false;
    }
    // The folder is recorded before "--prepare" runs, so the destructor removes it even when
    // preparing fails.
    vpaFolder = pattern;
    std::vector<std::string> arguments = {"--prepare"};
    if (release) arguments.push_back("--release");
    const tstTranscript prepared = fstRunCommand(arguments);
    if (prepared.vinExitCode != 0) {
        vtxError = "--prepare failed:\n" + prepared.ftxAll();
        return false;
    }
    return true;
}

void tclServerFolder::fvoWriteFile(const std::string& relative, const std::string& text) const {
    const fs::path path = vpaFolder / relative;
    std::error_code code;
    fs::create_directories(path.parent_path(), code);
    // Parent folders are created first, and an existing file is truncated. Failures here are not
    // reported.
    std::ofstream(path, std::ios::binary) << text;
}

std::string tclServerFolder::ftxReadFile(const std::string& relative) const {
    std::ifstream file(vpaFolder / relative, std::ios::binary);
    std::ostringstream text;
    // If the file cannot be opened, nothing is copied and the result is an empty text.
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> tclServerFolder::fvtxReadLines(const std::string& relative) const {
    std::vector<std::string> lines;
    std::istringstream text(ftxReadFile(relative));
    std::string line;
    while (std::getline(text, line)) {
        // Drops one trailing carriage return so that files with CRLF endings compare like LF ones.
        // A last line without a line break is still kept.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> tclServerFolder::fvtxLogMessages(const std::string& relative) const {
    // The regex is static so that it is compiled once across all calls.
    static const std::regex vstStamp(
        "(Mon|Tue|Wed|Thu|Fri|Sat|Sun) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
        "[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4} :: ");
    std::vector<std::string> messages;
    for (const std::string& line : fvtxReadLines(relative)) {
        std::smatch match;
        // match_continuous anchors the stamp at the line's start. A stamp followed by "hello"
        // gives "hello", and a stamp anywhere else is left in place.
        if (std::regex_search(line, match, vstStamp, std::regex_constants::match_continuous)) {
            messages.push_back(match.suffix());
        } else {
            messages.push_back(line);
        }
    }
    return messages;
}

bool tclServerFolder::fboInstallStandIn(const std::string& standIn,
                                        const std::string& relative) const {
    const fs::path target = vpaFolder / relative;
    std::error_code code;
    fs::create_directories(target.parent_path(), code);
    // A copy of its own: two paths must never be one loaded library.
    fs::remove(target, code);
    // copy_file fails on an existing target by default, which is why the target is removed above.
    // The failure reason in code is dropped, and only false is returned.
    return fs::copy_file(fs::path(ftxStandInDir()) / standIn, target, code);
}

tstTranscript tclServerFolder::fstRun(const std::string& script,
                                      const std::vector<std::string>& options) {
    // Each run overwrites script.txt, so a second run sees only its own script, and the caller's
    // options come after the fixed arguments.
    fvoWriteFile("script.txt", script);
    std::vector<std::string> arguments = {"--here", "--script", "script.txt"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return fstRunCommand(arguments);
}

tstTranscript tclServerFolder::fstRunCommand(const std::vector<std::string>& arguments,
                                             const std::vector<std::string>& environment) const {
    return fstRunDevserverIn(vpaFolder, arguments, environment);
}

tstTranscript fstRunDevserverIn(const fs::path& folder, const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment) {
    tstTranscript transcript;
    std::vector<std::string> command;
    // With NAME=VALUE pairs, "env" sets them before starting the server.
    if (!environment.empty()) {
        command.push_back("env");
        command.insert(command.end(), environment.begin(), environment.end());
    }
    const std::vector<std::string> devserver = fvtxDevserverCommand();
    command.insert(command.end(), devserver.begin(), devserver.end());
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers point into command's strings, which live until this function returns, and so
    // outlive execvp.
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);

    int output[2];
    int errors[2];
    // On failure the transcript keeps its exit code of -1 and has no lines.
    if (pipe(output) != 0) return transcript;
    if (pipe(errors) != 0) {
        close(output[0]);
        close(output[1]);
        return transcript;
    }
    // If fork fails, child is -1. The write ends are still closed below, so both reads see end of
    // file, and the child > 0 checks skip kill and waitpid.
    const pid_t child = fork();
    if (child == 0) {
        // The exit codes 126 (no chdir) and 127 (no exec) reach the caller as the transcript's
        // exit code. Standard input comes from /dev/null so that the server never waits for the
        // test's input.
        if (chdir(folder.c_str()) != 0) _exit(126);
        const int input = open("/dev/null", O_RDONLY);
        dup2(input, 0);
        dup2(output[1], 1);
        dup2(errors[1], 2);
        close(output[0]);
        close(errors[0]);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // The parent must close its write ends; otherwise the reads never see end of file after the
    // child exits.
    close(output[1]);
    close(errors[1]);

    std::string out;
    std::string err;
    const int timeoutSeconds = finRunTimeoutSeconds();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool outOpen = true;
    bool errOpen = true;
    bool timedOut = false;
    // Both pipes are drained together, so a child that fills one pipe cannot stall while the other
    // is read. poll skips entries whose descriptor is -1, and the wait is recomputed from the
    // fixed deadline on every pass.
    while (outOpen || errOpen) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd fds[2] = {{outOpen ? output[0] : -1, POLLIN, 0},
                         {errOpen ? errors[0] : -1, POLLIN, 0}};
        // A poll error ends the reading with whatever has arrived so far.
        if (poll(fds, 2, static_cast<int>(left.count())) < 0) break;
        char buffer[4096];
        // POLLHUP also sets revents. The read then returns 0, which marks that pipe closed, and a
        // read error closes it the same way.
        if (fds[0].revents != 0) {
            const ssize_t count = read(output[0], buffer, sizeof buffer);
            if (count > 0)
                out.append(buffer, static_cast<std::size_t>(count));
            else
                outOpen = false;
        }
        if (fds[1].revents != 0) {
            const ssize_t count = read(errors[0], buffer, sizeof buffer);
            if (count > 0)
                err.append(buffer, static_cast<std::size_t>(count));
            else
                errOpen = false;
        }
    }
    // A hung child is killed before the wait, so waitpid cannot block. SIGKILL then shows as exit
    // code 128 + 9 = 137.
    if (timedOut && child > 0) kill(child, SIGKILL);
    close(output[0]);
    close(errors[0]);

    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child) {
        transcript.vinExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (timedOut) err += "(killed after " + std::to_string(timeoutSeconds) + " s)\n";

    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::string clean;
        // This removes every carriage return in the line, not only a trailing one.
        for (char c : line) {
            if (c != '\r') clean.push_back(c);
        }
        transcript.vtxLines.push_back(std::move(clean));
    }
    transcript.vtxErrors = std::move(err);
    return transcript;
}

std::string ftxCaseScript(const std::vector<tstReplyCase>& cases, const std::string& prefix) {
    std::string script;
    for (const tstReplyCase& c : cases) {
        // With the case line "status" and the prefix "/", this adds "echo mark>
        // status\n/status\n".
        script += std::string("echo mark> ") + c.vtxLine + "\n" + prefix + c.vtxLine + "\n";
    }
    return script + "echo mark> end\n";
}

std::vector<std::string> fvtxMarkedLines(const tstTranscript& run, const std::string& channel) {
    std::vector<std::string> got;
    bool inCases = false;
    for (const std::string& line : run.fvtxChannel(channel)) {
        // Collecting starts at the first "mark> " line, so lines printed before the cases are
        // ignored. It stops before "mark> end", or runs to the channel's end if that line never
        // appears.
        if (line.rfind("mark> ", 0) == 0) inCases = true;
        if (line == "mark> end") break;
        if (inCases) got.push_back(line);
    }
    return got;
}

void fvoExpectReplies(const tstTranscript& run, const std::vector<tstReplyCase>& cases,
                      const std::string& channel) {
    std::vector<std::string> expected;
    for (const tstReplyCase& c : cases) {
        expected.push_back("mark> " + std::string(c.vtxLine));
        expected.insert(expected.end(), c.vtxReply.begin(), c.vtxReply.end());
    }
    // Comparing whole vectors fails on missing replies, extra replies and wrong order alike, and
    // the full transcript is printed on failure.
    EXPECT_EQ(fvtxMarkedLines(run, channel), expected) << run.ftxAll();
}
