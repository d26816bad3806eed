// The development server as a program: the server folder it runs on when started without a
// mode, its server console's exec, and its clock at a terminal.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/e2e/e2e_harness.h"

#ifndef ZORV_E2E_SOURCE_DIR
#define ZORV_E2E_SOURCE_DIR ""
#endif

namespace fs = std::filesystem;

namespace {

using DevserverProgram = tclServerFolderTest;

// Without a mode it runs on a fresh temporary copy of the sample folder, removed at exit unless
// --keep asks to keep it; the script is named from where the program started.
TEST_F(DevserverProgram, TheTemporaryServerFolderGoesAtExitUnlessKept) {
    const fs::path temporary = vclFolder.fpaPath() / "tmp";
    fs::create_directories(temporary);
    vclFolder.fvoWriteFile("script.txt", "/frames 2\necho ran\n");
    const std::vector<std::string> environment = {"TMPDIR=" + temporary.string()};
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "removed");
        std::vector<std::string> arguments = {"--script", "script.txt"};
        if (keep) arguments.push_back("--keep");
        const tstTranscript run = vclFolder.fstRunCommand(arguments, environment);
        ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll() << run.vtxErrors;
        EXPECT_TRUE(run.fboHasLine("console| ran")) << run.ftxAll();
        const std::string prefix = "devserver| server folder " + temporary.string();
        EXPECT_EQ(run.finCountStartingWith(prefix), 1) << run.ftxAll();
        std::vector<fs::path> left;
        for (const auto& entry : fs::directory_iterator(temporary)) left.push_back(entry.path());
        if (!keep) {
            EXPECT_TRUE(left.empty()) << left.front();
            continue;
        }
        ASSERT_EQ(left.size(), 1u);
        EXPECT_TRUE(fs::is_regular_file(left.front() / "cstrike/dlls/mp.dll"));
        EXPECT_TRUE(fs::is_directory(left.front() / "cstrike/zorv/logs"));
    }
}

// --prepare says what it wrote; in the source checkout, outside its build folders, it writes
// nothing and says why.
TEST_F(DevserverProgram, PrepareSaysWhatItWroteAndKeepsOutOfTheCheckout) {
    const tstTranscript prepared = vclFolder.fstRunCommand({"--prepare"});
    ASSERT_EQ(prepared.vinExitCode, 0) << prepared.ftxAll() << prepared.vtxErrors;
    const std::string sample = fs::path(ZORV_E2E_SOURCE_DIR) / "sample";
    EXPECT_TRUE(prepared.fboHasLine(
        "devserver| wrote cstrike/liblist.gam, cstrike/mapcycle.txt, cstrike/maps/, "
        "cstrike/sound/ and cstrike/zorv/ from the sample folder " +
        sample +
        ", and the stand-ins cstrike/dlls/mp.dll (the game) and cstrike/dlls/botlib.dll (a bot "
        "library)"))
        << prepared.ftxAll();

    const fs::path checkout = fs::canonical(ZORV_E2E_SOURCE_DIR);
    const fs::path littered = checkout / "cstrike";
    ASSERT_FALSE(fs::exists(littered));
    const tstTranscript refused = fstRunDevserverIn(checkout, {"--prepare"});
    const bool wrote = fs::exists(littered);
    std::error_code code;
    if (wrote) fs::remove_all(littered, code);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(refused.vinExitCode, 1);
    EXPECT_TRUE(refused.fboHasLine("devserver| will not prepare " + checkout.string() +
                                   ": it is in the source checkout " + checkout.string() +
                                   ", where the files would lie among the sources; prepare an "
                                   "empty folder outside it, or one under its build folder"))
        << refused.ftxAll();
}

// exec runs a file of the game folder as console lines, a file it names before the lines that
// follow; the library's variables are set as the engine's are. A file outside the game folder
// is not read, and a file that execs itself stops.
TEST_F(DevserverProgram, ExecRunsAFileOfTheGameFolderLineByLine) {
    vclFolder.fvoWriteFile("cstrike/server.cfg",
                           "// the server's own settings\n"
                           "mp_timelimit 25\n"
                           "z_autobalancedisplay \"off\"\n"
                           "exec zorv/names.cfg\n"
                           "echo server.cfg done\n");
    vclFolder.fvoWriteFile("cstrike/zorv/names.cfg", "hostname \"Test server\"\r\n");
    vclFolder.fvoWriteFile("cstrike/loop.cfg", "exec loop.cfg\n");
    const std::vector<tstReplyCase> cases = {
        {"exec server.cfg", {"execing server.cfg", "execing zorv/names.cfg", "server.cfg done"}},
        {"mp_timelimit", {"\"mp_timelimit\" is \"25\""}},
        {"z_autobalancedisplay", {"\"z_autobalancedisplay\" is \"off\""}},
        {"hostname", {"\"hostname\" is \"Test server\""}},
        {"exec missing.cfg", {"couldn't exec missing.cfg"}},
        {"exec ../script.txt", {"couldn't exec ../script.txt"}},
        {"exec", {"exec <filename> : execute a script file"}},
        {"exec loop.cfg", std::vector<std::string>(16, "execing loop.cfg")},
    };
    const tstTranscript run = vclFolder.fstRun(ftxCaseScript(cases));
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll() << run.vtxErrors;
    fvoExpectReplies(run, cases);
    EXPECT_TRUE(run.fboHasLine("devserver| exec loop.cfg: files exec'd 16 deep; not run"))
        << run.ftxAll();
}

// The shipped configuration runs at the console as it comes and with every setting switched
// on: no line of it, comment or setting, reaches the console as an unknown command.
TEST_F(DevserverProgram, TheShippedConfigurationRunsWithoutUnknownCommands) {
    std::ifstream file(fs::path(ZORV_E2E_SOURCE_DIR) / "sample/cstrike/zorv/zorvbot.cfg",
                       std::ios::binary);
    const std::string shipped{std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>()};
    ASSERT_FALSE(shipped.empty());
    std::string settings;
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < shipped.size()) {
        std::size_t end = shipped.find('\n', start);
        if (end == std::string::npos) end = shipped.size();
        const std::string line = shipped.substr(start, end - start);
        start = end + 1;
        settings += line.starts_with("//z_") ? line.substr(2) : line;
        settings += "\n";
        if (line.starts_with("//z_")) names.push_back(line.substr(2, line.find(' ') - 2));
    }
    ASSERT_GT(names.size(), 50u);
    vclFolder.fvoWriteFile("cstrike/zorv/shipped.cfg", shipped);
    vclFolder.fvoWriteFile("cstrike/zorv/settings.cfg", settings);
    const tstTranscript run =
        vclFolder.fstRun("exec zorv/shipped.cfg\nexec zorv/settings.cfg\n/frames 2\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll() << run.vtxErrors;
    EXPECT_EQ(run.finCountStartingWith("console| Unknown command"), 0) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("console| execing zorv/settings.cfg")) << run.ftxAll();
}

// The development server at a pseudo-terminal, as a person at a terminal runs it: lines are
// typed, the transcript is read back as it comes.
class tclTerminalRun {
public:
    tclTerminalRun(const fs::path& folder, const std::vector<std::string>& arguments) {
        std::vector<std::string> command = fvtxDevserverCommand();
        command.insert(command.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : command) argv.push_back(word.data());
        argv.push_back(nullptr);
        vinChild = forkpty(&vinTerminal, nullptr, nullptr, nullptr);
        if (vinChild == 0) {
            if (chdir(folder.c_str()) != 0) _exit(126);
            execvp(argv[0], argv.data());
            _exit(127);
        }
    }
    ~tclTerminalRun() {
        if (vinChild > 0) {
            kill(vinChild, SIGKILL);
            waitpid(vinChild, nullptr, 0);
        }
        if (vinTerminal >= 0) close(vinTerminal);
    }
    tclTerminalRun(const tclTerminalRun&) = delete;
    tclTerminalRun& operator=(const tclTerminalRun&) = delete;

    bool fboStarted() const { return vinChild > 0; }

    void fvoType(const std::string& line) {
        const std::string text = line + "\n";
        ASSERT_EQ(write(vinTerminal, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // The next transcript line that begins with the prefix, after the lines already awaited;
    // empty when none comes within the time.
    std::string ftxAwait(std::string_view prefix) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            while (vinSeen < vtxLines.size()) {
                const std::string& line = vtxLines[vinSeen++];
                if (line.rfind(prefix, 0) == 0) return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !fboReadMore(static_cast<int>(left.count()))) return "";
        }
    }

    // The exit status once the program ended by itself within the time; -1 otherwise.
    int finExitCode() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(vinChild, &status, WNOHANG) == vinChild) {
                vinChild = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            fboReadMore(100);
        }
        return -1;
    }

    std::string ftxAll() const { return ftxJoin(vtxLines); }

private:
    // Reads what the terminal shows within the time; false when it closed.
    bool fboReadMore(int milliseconds) {
        pollfd terminal{vinTerminal, POLLIN, 0};
        if (poll(&terminal, 1, milliseconds) <= 0) return true;
        char buffer[4096];
        const ssize_t count = read(vinTerminal, buffer, sizeof buffer);
        if (count <= 0) return false;
        for (ssize_t i = 0; i < count; ++i) {
            if (buffer[i] == '\n') {
                vtxLines.push_back(std::move(vtxPartial));
                vtxPartial.clear();
            } else if (buffer[i] != '\r') {
                vtxPartial.push_back(buffer[i]);
            }
        }
        return true;
    }

    pid_t vinChild = -1;
    int vinTerminal = -1;
    std::vector<std::string> vtxLines;
    std::string vtxPartial;
    std::size_t vinSeen = 0;
};

int finMoves(const std::string& clientLine) {
    const std::size_t at = clientLine.find(" moves ");
    return at == std::string::npos ? -1 : std::stoi(clientLine.substr(at + 7));
}

// At a terminal the frames run on the real clock between typed lines: a bot asked for arrives
// and moves on while nobody types. A script keeps the virtual clock.
TEST_F(DevserverProgram, AtATerminalTimePassesBetweenLines) {
    vclFolder.fvoWriteFile("cstrike/botlib.cfg", "kinds plbot\n");
    const tstTranscript scripted = vclFolder.fstRun("/frames 1\n");
    EXPECT_TRUE(
        scripted.fboHasLine("devserver| virtual clock: time moves only with /frames and /advance"))
        << scripted.ftxAll();

    tclTerminalRun run(vclFolder.fpaPath(), {"--here", "--localinfo", "zgamedll", "dlls/botlib.dll",
                                             "--localinfo", "zbotmod", "plbot"});
    ASSERT_TRUE(run.fboStarted());
    ASSERT_NE(run.ftxAwait("devserver| real clock: 100 frames a second run between console lines"),
              "")
        << run.ftxAll();
    run.fvoType("z_addbot 1 te");
    ASSERT_NE(run.ftxAwait("devserver| fake client 1 \"Bot1\""), "") << run.ftxAll();
    run.fvoType("/clients");
    const int before = finMoves(run.ftxAwait("devserver| client 1 \"Bot1\""));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run.fvoType("/clients");
    const int after = finMoves(run.ftxAwait("devserver| client 1 \"Bot1\""));
    EXPECT_GE(before, 0) << run.ftxAll();
    EXPECT_GT(after, before) << run.ftxAll();
    run.fvoType("/quit");
    EXPECT_EQ(run.finExitCode(), 0) << run.ftxAll();
}

}  // namespace
