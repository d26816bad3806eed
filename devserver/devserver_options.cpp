/*
 * Parses the development server's command line into tstDevserverOptions and stops at the first bad
 * option, leaving a message in error. Arguments are taken one at a time. Options with values
 * consume the arguments that follow by advancing the loop index, and numeric ones must be whole
 * numbers within a range. Fields whose options are absent keep whatever the caller put in the
 * struct. ctxUsage describes each option.
 */
#include "devserver/devserver_options.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

const char* const ctxUsage =
    "usage: zorv-devserver [options]\n"
    "  (no mode)            run on a fresh temporary copy of the sample server folder,\n"
    "                       removed at exit\n"
    "  --keep               with no mode: keep the temporary server folder at exit\n"
    "  --prepare            prepare the working folder as a server folder and stop; inside\n"
    "                       the source checkout, only under its build folders\n"
    "  --here               run in the working folder as it is\n"
    "  --script FILE        read console lines from FILE instead of standard input\n"
    "  --library PATH       load this game library (relative to the server folder)\n"
    "  --game-dir TEXT      what GetGameDir answers (default cstrike)\n"
    "  --localinfo KEY VALUE  set before the library loads (repeatable)\n"
    "  --maxclients N       client slots, 1 to 32 (default 32)\n"
    "  --fps N              frames per second, 1 to 1000 (default 100)\n"
    "  --map NAME           the first map (default de_dust)\n"
    "  --api-version N      the interface version passed to GetEntityAPI (default 140)\n"
    "  --seed N             the random seed handed to the library and the engine (default 1)\n"
    "  --engine-slots N     the engine table's slots: 144 (classic engine) or 155 (newer\n"
    "                       engine); default the slots of the library built with this server\n"
    "  --fake-client-id ID  the authentication id of every fake client (default BOT)\n"
    "  --release            with --prepare or no mode: install the release library\n"
    "  --verbose            print every player move too\n"
    "  --quiet              print nothing and record no messages (for timing runs)\n";

namespace {

bool fboReadInt(std::string_view text, long long low, long long high, long long& value) {
    // The copy gives strtoll a terminated string.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(copy.c_str(), &end, 10);
    // Fails on empty text, trailing characters, overflow and values outside low to high. In 1 to
    // 32, "32" passes while "33", "3x" and "" fail; leading spaces and a sign are accepted by
    // strtoll.
    return !copy.empty() && *end == '\0' && errno == 0 && value >= low && value <= high;
}

}  // namespace

bool fboParseOptions(int argc, const char* const* argv, tstDevserverOptions& options,
                     std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Checks that count arguments follow the option. For example, "--localinfo k" as the last
        // two arguments fails because i + 2 reaches argc.
        auto value = [&](int count) -> bool {
            if (i + count >= argc) {
                error = std::string(option) + " needs " + (count == 1 ? "a value" : "two values");
                return false;
            }
            return true;
        };
        auto number = [&](long long low, long long high, long long& result) -> bool {
            if (!value(1)) return false;
            // i moves past the value before it is parsed, and the error names the option, not the
            // value.
            if (!fboReadInt(argv[++i], low, high, result)) {
                error = std::string(option) + " takes a whole number from " + std::to_string(low) +
                        " to " + std::to_string(high);
                return false;
            }
            return true;
        };
        long long result = 0;
        // Repeated options overwrite, so the last mode given wins; --keep and --release are flags
        // set apart from the mode.
        if (option == "--prepare") {
            options.venMode = rm_Prepare;
        } else if (option == "--here") {
            options.venMode = rm_Here;
        } else if (option == "--keep") {
            options.vboKeep = true;
        } else if (option == "--release") {
            options.vboRelease = true;
        } else if (option == "--verbose") {
            options.vstEngine.vboVerbose = true;
        } else if (option == "--quiet") {
            options.vstEngine.vboQuiet = true;
        } else if (option == "--help" || option == "-h") {
            options.vboHelp = true;
        } else if (option == "--script") {
            if (!value(1)) return false;
            options.vtxScript = argv[++i];
        } else if (option == "--library") {
            if (!value(1)) return false;
            options.vtxLibrary = argv[++i];
        } else if (option == "--game-dir") {
            if (!value(1)) return false;
            options.vstEngine.vtxGameDir = argv[++i];
        } else if (option == "--map") {
            if (!value(1)) return false;
            options.vstServer.vtxMap = argv[++i];
        } else if (option == "--fake-client-id") {
            if (!value(1)) return false;
            options.vstEngine.vtxFakeClientAuthId = argv[++i];
        } else if (option == "--localinfo") {
            if (!value(2)) return false;
            // Both values are read before i skips them, and repeated --localinfo pairs pile up in
            // order.
            options.vstServer.vstLocalInfo.emplace_back(argv[i + 1], argv[i + 2]);
            i += 2;
        } else if (option == "--maxclients") {
            if (!number(1, 32, result)) return false;
            options.vstEngine.vinMaxClients = static_cast<int>(result);
        } else if (option == "--fps") {
            if (!number(1, 1000, result)) return false;
            options.vstEngine.vinFps = static_cast<int>(result);
        } else if (option == "--api-version") {
            // Accepts the whole range of a 32-bit int.
            if (!number(-2147483648LL, 2147483647LL, result)) return false;
            options.vstServer.vinApiVersion = static_cast<int>(result);
        } else if (option == "--seed") {
            // Accepts the range of a 32-bit unsigned int, so the cast keeps the value.
            if (!number(0, 4294967295LL, result)) return false;
            options.vstEngine.vinSeed = static_cast<unsigned int>(result);
        } else if (option == "--engine-slots") {
            if (!number(cinClassicEngineFuncSlots, cinNewerEngineFuncSlots, result)) return false;
            // Values between the two constants pass the range check, so they get this message
            // instead.
            if (result != cinClassicEngineFuncSlots && result != cinNewerEngineFuncSlots) {
                error = "--engine-slots takes 144 or 155";
                return false;
            }
            options.vstEngine.vinEngineFuncSlots = static_cast<int>(result);
        } else {
            // Any argument not listed here fails, including a bare word with no dashes.
            error = "unknown option " + std::string(option);
            return false;
        }
    }
    // Success does not mean the options fit together; no check between them is made here.
    return true;
}
