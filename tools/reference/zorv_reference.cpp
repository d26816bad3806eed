// zorv-reference: writes the operator's reference (docs/reference.md) and the sample server
// configuration (sample/cstrike/zorv/zorvbot.cfg) from the program's own tables: the command
// catalogue and the console variables. With --check it writes nothing and fails when a
// committed file differs from what the tables make.
//
//   zorv-reference SOURCE_DIR           write both files into the source tree
//   zorv-reference --check SOURCE_DIR   compare them
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/header_constants.h"
#include "bots/bot_variables.h"
#include "commands/command_catalogue.h"
#include "players/security.h"

namespace {

using enum tenCvarConversion;

constexpr const char* ctxReferencePath = "docs/reference.md";
constexpr const char* ctxConfigPath = "sample/cstrike/zorv/zorvbot.cfg";
constexpr const char* ctxRegenerate = "cmake --build BUILD_DIR --target reference";

// One console variable as the reference shows it.
struct tstVariableLine {
    std::string vtxName;
    std::string vtxDefault;
    std::string vtxConversion;
    std::string vtxBounds;
    std::string vtxRead;
    std::string vtxDescription;
    bool vboPassword = false;
};

const char* ftxWhere(int where) {
    switch (where) {
        case cinWhereEither:
            return "server or client console";
        case cinWhereServer:
            return "server console";
        case cinWhereClient:
            return "client console only";
        case cinWhereChat:
            return "chat (said in the game)";
        default:
            return "?";
    }
}

// A bound as the table holds it: whole numbers without a fraction.
std::string ftxNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The console row of a chat word: the first row of either console with the same handler.
const tstCatalogueRow* fptConsoleTwin(const tstCatalogueRow& row) {
    if (row.vinWhere != cinWhereChat) return nullptr;
    for (const tstCatalogueRow& twin : fspCatalogue()) {
        if (twin.vfnHandler == row.vfnHandler && twin.vinWhere != cinWhereChat) return &twin;
    }
    return nullptr;
}

std::vector<tstVariableLine> fvstVariables() {
    std::vector<tstVariableLine> lines;
    for (const tstBotVariable& variable : cstBotVariables) {
        tstVariableLine line{variable.vtxName,       variable.vtxDefault, "", "", "",
                             variable.vtxDescription};
        switch (variable.venConversion) {
            case cinText:
                line.vtxConversion = "text";
                break;
            case cinSwitch:
                line.vtxConversion = "switch";
                break;
            case cinFloat:
                line.vtxConversion = "number, clamped";
                break;
            case cinInteger:
                line.vtxConversion = "whole number (truncated), clamped";
                break;
            case cinPlainFloat:
                line.vtxConversion = "number";
                break;
        }
        if (variable.venConversion == cinFloat || variable.venConversion == cinInteger) {
            line.vtxBounds = ftxNumber(variable.vflLow) + " to " + ftxNumber(variable.vflHigh);
        }
        line.vtxRead = variable.vinGroup > 0 ? "refresh group " + std::to_string(variable.vinGroup)
                                             : std::string("at each use");
        lines.push_back(line);
    }
    for (const tstAccessVariable& variable : cstAccessVariables) {
        const bool password = std::string_view(variable.vtxName).ends_with("password");
        lines.push_back({variable.vtxName, variable.vtxDefault, "text", "", "at each use",
                         variable.vtxDescription, password});
    }
    return lines;
}

// A table cell: its text in code quotes, or a dash for none.
std::string ftxCode(const std::string& text) {
    return text.empty() ? "-" : "`" + text + "`";
}

std::string ftxReference() {
    std::ostringstream out;
    const auto rows = fspCatalogue();
    std::size_t consoleWords = 0;
    std::size_t answering = 0;
    for (const tstCatalogueRow& row : rows) {
        if (row.vinWhere == cinWhereChat) continue;
        ++consoleWords;
        if (row.vboAnswersHelp) ++answering;
    }
    const std::vector<tstVariableLine> variables = fvstVariables();
    const auto& levels = ctxAccessWords.ctxLevelNames;

    out << "# Operator's reference\n\n"
        << "Made by `zorv-reference` from the program's own tables (the command catalogue and the "
           "console variables); do not edit it by hand. After a change to the tables, "
           "regenerate it and the sample configuration `"
        << ctxConfigPath << "` with `" << ctxRegenerate << "`.\n\n";

    out << "## Commands\n\n"
        << rows.size() << " commands: " << consoleWords << " console words and "
        << rows.size() - consoleWords << " chat words. A console word is typed at the server "
        << "console or in a client's console; a chat word is said in the game (`say WORD` or "
           "`say_team WORD`).\n\n"
        << "Access levels, from the most rights to the least: ";
    for (int level = cinLevelSrvOp; level <= cinLevelPublic; ++level) {
        out << levels[level] << (level < cinLevelPublic ? ", " : ".");
    }
    out << " A player may run a command whose level is his own or a weaker one; the server "
           "console runs every command. `z_setcommand` changes a command's level or switches "
           "it off; `"
        << ctxStartsDisabled << "` starts switched off.\n\n"
        << "**\"-help\".** " << answering << " of the " << consoleWords
        << " console words answer `-help` as their first word with their usage and do "
           "nothing else (\"yes\" below). The other "
        << consoleWords - answering
        << " have no such test: to them `-help` is an ordinary word and the command runs "
           "with it (\"no\" below): every war mode switches, `z_endmap` ends the map, `z_exec` "
           "runs `-help` at the server console. Read their usage here instead.\n\n";

    out << "| # | word | typed at | level | answers `-help` | usage |\n"
        << "|---|---|---|---|---|---|\n";
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const tstCatalogueRow& row = rows[index];
        const tstCatalogueRow* twin = fptConsoleTwin(row);
        std::string usage = "-";
        if (*row.vtxUsage != '\0') {
            usage = std::string("[below](#") + row.vtxWord + ")";
        } else if (twin != nullptr) {
            usage = std::string("chat word of `") + twin->vtxWord + "`";
        }
        out << "| " << index << " | `" << row.vtxWord << "` | " << ftxWhere(row.vinWhere) << " | "
            << levels[row.vinAccess] << " | " << (row.vboAnswersHelp ? "yes" : "no") << " | "
            << usage << " |\n";
    }

    out << "\n### Usage texts\n\n"
        << "Each usage exactly as the command replies it to the caller's console, \"(zORv) \" "
           "tag, blanks and empty lines included. A command that answers `-help` replies it "
           "to `-help` and to some calls it refuses; `z_autobalancebots` replies it after "
           "\"(zORv) Invalid argument.\" to a word that is neither on nor off (with a bot "
           "system loaded), and "
           "`z_adminspeak` when a word is missing, followed by the admin sounds. "
           "`z_maxhumans` follows it with the line \"(zORv) Range is from 1 to \" and the "
           "server's player slots.\n";
    for (const tstCatalogueRow& row : rows) {
        if (*row.vtxUsage == '\0') continue;
        out << "\n#### " << row.vtxWord << "\n\n```\n" << row.vtxUsage << "```\n";
    }

    out << "\n## Console variables\n\n"
        << variables.size() << " console variables of the program, registered with the engine "
        << "and set like any other (at the server console, in a configuration file). "
        << "`" << ctxConfigPath << "` lists them with their defaults.\n\n"
        << "- A switch is on for \"on\", \"enabled\", \"1\" or \"true\" in any case and off "
           "for every other text.\n"
        << "- A clamped number is held to its bounds; a whole number drops its fraction "
           "first.\n"
        << "- \"at each use\": read when its user needs it. \"refresh group N\": bot control "
           "reads one group every 7 seconds, groups 1 to 4 in turn, so a new value is taken "
           "up within 28 seconds.\n"
        << "- The two passwords' defaults are built into the program and known to anyone "
           "who has it: set your own before the server is open to the public.\n\n"
        << "| name | default | value | bounds | read | what it does |\n"
        << "|---|---|---|---|---|---|\n";
    for (const tstVariableLine& line : variables) {
        out << "| `" << line.vtxName << "` | " << ftxCode(line.vtxDefault)
            << (line.vboPassword ? " (built-in: change it)" : "") << " | " << line.vtxConversion
            << " | " << (line.vtxBounds.empty() ? "-" : line.vtxBounds) << " | " << line.vtxRead
            << " | " << line.vtxDescription << " |\n";
    }
    return out.str();
}

std::string ftxConfig() {
    std::ostringstream out;
    out << "// zorvbot's console variables, each with its default value, all commented out.\n"
        << "// Made from the program's own tables; docs/reference.md says more of each.\n"
        << "// The program registers them all when the engine loads it; a line without its\n"
           "// \"//\" sets the variable when the server console runs it, from server.cfg for\n"
           "// example. Keep the passwords out of a map's scenario file: it echoes its lines.\n";
    for (const tstVariableLine& line : fvstVariables()) {
        out << "\n// " << line.vtxDescription << "\n";
        if (line.vboPassword) {
            out << "// The default is built into the program: set your own password.\n";
        }
        out << "//" << line.vtxName << " \"" << line.vtxDefault << "\"\n";
    }
    return out.str();
}

bool fboReadFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream whole;
    whole << file.rdbuf();
    text = whole.str();
    return true;
}

bool fboWriteFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: zorv-reference [--check] SOURCE_DIR\n");
        return 2;
    }
    const std::string source = std::string(argv[argc - 1]) + "/";
    const std::pair<const char*, std::string> files[] = {
        {ctxReferencePath, ftxReference()},
        {ctxConfigPath, ftxConfig()},
    };
    int status = 0;
    for (const auto& [path, text] : files) {
        if (!check) {
            if (!fboWriteFile(source + path, text)) {
                std::fprintf(stderr, "cannot write %s%s\n", source.c_str(), path);
                status = 1;
            }
            continue;
        }
        std::string committed;
        if (!fboReadFile(source + path, committed) || committed != text) {
            std::fprintf(stderr,
                         "%s is not what the program's tables make; regenerate it with\n  %s\n",
                         path, ctxRegenerate);
            status = 1;
        }
    }
    return status;
}
