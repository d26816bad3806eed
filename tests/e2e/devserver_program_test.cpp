// The development server as a program: the server folder it runs on when started without a
// mode, and its server console's exec.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/e2e_harness.h"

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

}  // namespace
