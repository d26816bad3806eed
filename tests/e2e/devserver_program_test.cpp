// The development server as a program: the server folder it runs on when started without a
// mode.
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

}  // namespace
