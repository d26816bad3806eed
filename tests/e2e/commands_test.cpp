// Commands end to end through the development server: the run checks and their refusals for
// callers of every access level at the server console, in a client console and in chat, which
// client lines reach the game, the chat log, and player text that must stay text.
#include <string>
#include <vector>

#include "tests/e2e/e2e_harness.h"

namespace {

// One user per level besides Public, recognised by name.
const char ctxUsers[] =
    "\"\" \"Guesty\" \"\" \"g\"\n"
    "\"\" \"Clanny\" \"\" \"c\"\n"
    "\"\" \"Adm1\" \"\" \"1\"\n"
    "\"\" \"Adm2\" \"\" \"2\"\n"
    "\"\" \"Oppy\" \"\" \"o\"\n";

struct tstCaller {
    const char* vtxName;
    int vinLevel;
};

// Client N is the caller at index N - 1.
const tstCaller ctxCallers[] = {{"Nobody", 5}, {"Guesty", 4}, {"Clanny", 3},
                                {"Adm1", 1},   {"Adm2", 2},   {"Oppy", 0}};

struct tstProbe {
    const char* vtxLine;  // as typed; its command line is the line without a leading "say "
    int vinAccess;        // the level the command needs; -1: disabled
};

const tstProbe ctxProbes[] = {
    {"z_version probe", 5},   {"z_say probe", 3},       {"z_kick probe", 2},
    {"z_exec probe", 0},      {"z_gamemode probe", -1}, {"z_myuserinfo probe", 5},
    {"say botyell probe", 2}, {"say z_exec probe", 0},  {"say_team \"z_say\"  probe", 3},
};

const char ctxNoAccess[] = "(zORv) You do not have access to this command.";
const char ctxDisabled[] = "(zORv) WARNING: The command has been marked as disabled.";
const char ctxLinePrefix[] = "       Command Line is: ";

// The refusal lines of a console channel: the first line of each refusal and its command line.
std::vector<std::string> fvtxRefusals(const tstTranscript& run, const std::string& channel) {
    std::vector<std::string> refusals;
    for (const std::string& line : run.fvtxChannel(channel)) {
        if (line.rfind("(zORv) WARNING: ", 0) == 0 || line.rfind("(zORv) You do not", 0) == 0 ||
            line.rfind("(zORv) This command", 0) == 0 ||
            line.rfind("       Command Line", 0) == 0) {
            refusals.push_back(line);
        }
    }
    return refusals;
}

using CommandLines = tclServerFolderTest;

// Every caller against commands of each level and place: a caller passes a command whose
// level number is at least his own; a disabled command is refused before the access test; the
// server console passes every access test; the engine never hands it a client or chat word.
TEST_F(CommandLines, TheRunChecksRefuseEachCallerWhatIsAboveHisLevel) {
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxUsers);
    std::string script = "/frames 3\n";
    for (const tstCaller& caller : ctxCallers) {
        script += std::string("/connect ") + caller.vtxName + "\n";
    }
    for (int client = 1; client <= 6; ++client) script += "/put " + std::to_string(client) + "\n";
    for (int client = 1; client <= 6; ++client) {
        for (const tstProbe& probe : ctxProbes) {
            script += "/cmd " + std::to_string(client) + " " + probe.vtxLine + "\n";
        }
    }
    script += "z_version probe\nz_exec probe\nz_gamemode probe\nz_myuserinfo probe\nnextmap\n";
    const tstTranscript run = vclFolder.fstRun(script);
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();

    for (int client = 1; client <= 6; ++client) {
        const tstCaller& caller = ctxCallers[client - 1];
        SCOPED_TRACE(caller.vtxName);
        std::vector<std::string> expected;
        for (const tstProbe& probe : ctxProbes) {
            if (probe.vinAccess >= caller.vinLevel) continue;
            std::string line = probe.vtxLine;
            if (line.rfind("say ", 0) == 0) line = line.substr(4);
            if (line.rfind("say_team ", 0) == 0) line = "z_say probe";
            expected.push_back(probe.vinAccess < 0 ? ctxDisabled : ctxNoAccess);
            expected.push_back(ctxLinePrefix + line);
        }
        EXPECT_EQ(fvtxRefusals(run, "client " + std::to_string(client) + " console"), expected)
            << run.ftxAll();
    }
    // Only the chat word's say line reaches the game, from every caller.
    EXPECT_EQ(run.finCountStartingWith("game| ClientCommand "), 6) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("game| ClientCommand 3 \"say\" argc 3 args \"botyell probe\""), 1);
    EXPECT_EQ(
        fvtxRefusals(run, "console"),
        (std::vector<std::string>{ctxDisabled, std::string(ctxLinePrefix) + "z_gamemode probe"}));
    EXPECT_TRUE(run.fboHasLine("console| Unknown command: z_myuserinfo")) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("console| Unknown command: nextmap")) << run.ftxAll();
}

// Which lines of a Public player reach the game: command words are consumed in any case,
// chat words typed in the console and every say line that is no command pass, and a command
// said in chat is swallowed; say lines are logged with the speaker's name.
TEST_F(CommandLines, TableWordsAreConsumedAndEverythingElseReachesTheGame) {
    struct tstLine {
        const char* vtxTyped;
        const char* vtxGameLine;  // null: the game never hears of it
    };
    const tstLine lines[] = {
        {"z_version probe", nullptr},
        {"Z_VERSION", nullptr},
        {"z_kick 2", nullptr},
        {"nextmap", "\"nextmap\" argc 1 args \"\""},
        {"buy", "\"buy\" argc 1 args \"\""},
        {"say", "\"say\" argc 1 args \"\""},
        {"say hello there", "\"say\" argc 3 args \"hello there\""},
        {"say nextmap", "\"say\" argc 2 args \"nextmap\""},
        {"say Z_VERSION", "\"say\" argc 2 args \"Z_VERSION\""},
        {"say \"z_version\"", nullptr},
        {"say_team z_version now", nullptr},
    };
    std::string script = "/frames 3\n/connect Nobody\n/put 1\n";
    std::vector<std::string> expected;
    for (const tstLine& line : lines) {
        script += std::string("/cmd 1 ") + line.vtxTyped + "\n";
        if (line.vtxGameLine != nullptr) {
            expected.push_back(std::string("ClientCommand 1 ") + line.vtxGameLine);
        }
    }
    const tstTranscript run = vclFolder.fstRun(script);
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    std::vector<std::string> commands;
    for (const std::string& line : run.fvtxChannel("game")) {
        if (line.rfind("ClientCommand ", 0) == 0) commands.push_back(line);
    }
    EXPECT_EQ(commands, expected) << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(
        vclFolder.fvtxLogMessages(ctxGeneralLog),
        {"Nobody:  hello there", "Nobody:  nextmap", "(zORv) The next map will be de_dust",
         "Nobody:  Z_VERSION", "Nobody:  \"z_version\"", "Nobody:  z_version now"}))
        << vclFolder.ftxReadFile(ctxGeneralLog);
    EXPECT_FALSE(fboMentions(vclFolder.fvtxLogMessages(ctxGeneralLog), "Nobody:  \n"));
}

// Format directives and ";" in chat and in command arguments stay text: printed and logged
// verbatim, nothing run; the lock command said in chat is logged without its password.
TEST_F(CommandLines, PlayerTextNeverRunsOrFormats) {
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxUsers);
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Nobody\n/put 1\n/connect Oppy\n/put 2\n"
        "/cmd 1 say %s%n%x;quit\n"
        "/cmd 1 z_exec \"%s%n;quit\" ;echo ran\n"
        "/cmd 1 say botyell %n;echo ran\n"
        "/cmd 2 say z_serverlock on Secret9\n"
        "/cmd 2 say  \"z_serverlock\" on Secret9\n"
        "/frames 2\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_TRUE(run.fvtxChannel("servercmd").empty()) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("console", "ran")) << run.ftxAll();
    EXPECT_EQ(fvtxRefusals(run, "client 1 console"),
              (std::vector<std::string>{
                  ctxNoAccess, std::string(ctxLinePrefix) + "z_exec \"%s%n;quit\" ;echo ran",
                  ctxNoAccess, std::string(ctxLinePrefix) + "botyell %n;echo ran"}))
        << run.ftxAll();
    const std::vector<std::string> log = vclFolder.fvtxLogMessages(ctxGeneralLog);
    EXPECT_TRUE(fboHoldsInOrder(log, {"Nobody:  %s%n%x;quit", "Nobody:  botyell %n;echo ran"}))
        << vclFolder.ftxReadFile(ctxGeneralLog);
    EXPECT_EQ(finCount(log, "Oppy:  z_serverlock"), 2) << vclFolder.ftxReadFile(ctxGeneralLog);
    EXPECT_FALSE(fboMentions(log, "Secret9")) << vclFolder.ftxReadFile(ctxGeneralLog);
}

}  // namespace
