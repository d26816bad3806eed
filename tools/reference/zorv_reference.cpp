// zorv-reference: writes the operator's reference (docs/reference.md) and the sample server
// configuration (sample/cstrike/zorv/zorvbot.cfg) from the program's own tables: the command
// catalogue and the console variables; and, in the other documents, the figures they state of
// those tables and of the engine tables. With --check it writes nothing and fails when a
// committed file differs from what the tables make.
//
//   zorv-reference SOURCE_DIR           write the files into the source tree
//   zorv-reference --check SOURCE_DIR   compare them
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/header_constants.h"
#include "bots/bot_variables.h"
#include "commands/command_catalogue.h"
#include "platform/engine_abi.h"
#include "players/security.h"
#include "services/cvar_registry.h"

namespace {

using enum tenCvarConversion;

// These paths are relative to the source folder given on the command line; main puts that folder
// and a slash in front of them.
constexpr const char* ctxReferencePath = "docs/reference.md";
constexpr const char* ctxConfigPath = "sample/cstrike/zorv/zorvbot.cfg";
constexpr const char* ctxManualPath = "docs/operators-manual.md";
constexpr const char* ctxInstallPath = "docs/install.txt";
constexpr const char* ctxGuidePath = "docs/developers-guide.md";
// Printed in --check mode, so the message says how to bring the committed files back in line with
// the tables.
constexpr const char* ctxRegenerate = "cmake --build BUILD_DIR --target reference";

// One console variable as the reference shows it.
struct tstVariableLine {
    std::string vtxName;
    std::string vtxDefault;
    std::string vtxConversion;
    std::string vtxBounds;
    // 1 to 4 for a variable that bot control's refresh reads; 0 for one read at each use.
    int vinGroup = 0;
    std::string vtxDescription;
    bool vboPassword = false;
};

// Any value other than the four known places shows "?" in the reference instead of failing.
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
    // %g drops a zero fraction and keeps up to six significant digits: 1000 prints as "1000", 0.5
    // as "0.5".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The console row of a chat word: the first row of either console with the same handler.
const tstCatalogueRow* fptConsoleTwin(const tstCatalogueRow& row) {
    // Returns null for a row that is not a chat word, and for a chat word with no console row
    // sharing its handler. The first match in catalogue order wins.
    if (row.vinWhere != cinWhereChat) return nullptr;
    for (const tstCatalogueRow& twin : fspCatalogue()) {
        if (twin.vfnHandler == row.vfnHandler && twin.vinWhere != cinWhereChat) return &twin;
    }
    return nullptr;
}

tstVariableLine fstVariableLine(const tstCvarRow& variable) {
    tstVariableLine line;
    line.vtxName = variable.vtxName;
    line.vtxDefault = variable.vtxDefault;
    // The text form takes its read-as text and its bounds from the row. A switch has no bounds, so
    // its cell shows a dash.
    switch (variable.venConversion) {
        case cinText:
            line.vtxConversion = variable.vtxReadAs;
            line.vtxBounds = variable.vtxBoundsText;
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
            line.vtxBounds = "none";
            break;
    }
    // The clamped kinds take their bounds from the row's low and high values; for example 0 and
    // 1000 give "0 to 1000".
    if (variable.venConversion == cinFloat || variable.venConversion == cinInteger) {
        line.vtxBounds = ftxNumber(variable.vflLow) + " to " + ftxNumber(variable.vflHigh);
    }
    // The refresh group is 1 to 4, or 0 for a variable read at each use, as ftxRead and the
    // configuration's "refreshed" show.
    line.vinGroup = finSettingsGroup(variable.venIndex);
    line.vtxDescription = variable.vtxDescription;
    // A protected variable is a password, so the reference and the sample configuration both note
    // that its default is built into the program.
    line.vboPassword = (variable.vinFlags & cinCvarProtected) != 0;
    return line;
}

// The access variables close the list, after those of the bots and the weapon rules.
constexpr tenCvar cinAccessVariables[] = {cinCvarSrvOpPassword, cinCvarGuestPassword,
                                          cinCvarClanTag};

bool fboIsAccessVariable(tenCvar variable) {
    return std::ranges::find(cinAccessVariables, variable) != std::end(cinAccessVariables);
}

std::vector<tstVariableLine> fvstVariables() {
    std::vector<tstVariableLine> lines;
    // First comes every variable outside the access list, in table order, then the access
    // variables in the order of cinAccessVariables, so that they close the list.
    for (const tstCvarRow& variable : cstCvarRows) {
        if (!fboIsAccessVariable(variable.venIndex)) lines.push_back(fstVariableLine(variable));
    }
    for (const tenCvar variable : cinAccessVariables) {
        // The rows of the access variables are found by using their enum values as indexes into
        // cstCvarRows.
        lines.push_back(fstVariableLine(cstCvarRows[variable]));
    }
    return lines;
}

std::string ftxRead(const tstVariableLine& line) {
    // Group 2, for instance, reads "refresh group 2"; group 0 reads "at each use".
    return line.vinGroup > 0 ? "refresh group " + std::to_string(line.vinGroup)
                             : std::string("at each use");
}

// A table cell: its text in code quotes, or a dash for none.
std::string ftxCode(const std::string& text) {
    // Used for defaults, so an empty default reads as a dash and not as an empty pair of
    // backticks.
    return text.empty() ? "-" : "`" + text + "`";
}

// A table cell of plain text: a bar would end the cell.
std::string ftxCell(std::string_view text) {
    std::string cell;
    for (const char c : text) {
        // A bar gets a backslash before it: "a|b" becomes "a\|b", which Markdown shows as a bar
        // inside the cell.
        if (c == '|') cell += '\\';
        cell += c;
    }
    return cell;
}

// The catalogue's figures that the documents state.
struct tstCommandCounts {
    std::size_t vinCommands = 0;
    std::size_t vinConsoleWords = 0;
    // Console words that answer "-help" with their usage.
    std::size_t vinAnswering = 0;
};

tstCommandCounts fstCommandCounts() {
    tstCommandCounts counts;
    for (const tstCatalogueRow& row : fspCatalogue()) {
        ++counts.vinCommands;
        // Chat words count only toward the commands, and "-help" answers are counted only among
        // console words. So the answering words never exceed the console words, the console words
        // never exceed the commands, and the subtractions made from these counts never wrap.
        if (row.vinWhere == cinWhereChat) continue;
        ++counts.vinConsoleWords;
        if (row.vboAnswersHelp) ++counts.vinAnswering;
    }
    return counts;
}

std::string ftxReference() {
    std::ostringstream out;
    const auto rows = fspCatalogue();
    const tstCommandCounts counts = fstCommandCounts();
    const std::size_t consoleWords = counts.vinConsoleWords;
    const std::size_t answering = counts.vinAnswering;
    const std::vector<tstVariableLine> variables = fvstVariables();
    // Level names indexed by access level. The loop below walks the levels from cinLevelSrvOp to
    // cinLevelPublic as consecutive integers.
    const auto& levels = ctxAccessWords.ctxLevelNames;

    out << "# Operator's reference\n\n"
        << "Made from the program's own tables (the command catalogue and the console "
           "variables), not written by hand: each command and console variable below is as the "
           "program holds it.\n\n";

    out << "## Commands\n\n"
        << rows.size() << " commands: " << consoleWords << " console words and "
        << rows.size() - consoleWords << " chat words. A console word is typed at the server "
        << "console or in a client's console; a chat word is said in the game (`say WORD` or "
           "`say_team WORD`). A player may say a console word too: it runs as from his console, "
           "and his line does not reach the chat, while a said chat word's line does. Words "
           "typed at a console arrive in lower case, said words keep their case, and most "
           "commands compare their words exactly: say them in lower case.\n\n"
        << "Access levels, from the most rights to the least: ";
    // Puts commas between the names and a full stop after the last one, cinLevelPublic.
    for (int level = cinLevelSrvOp; level <= cinLevelPublic; ++level) {
        out << levels[level] << (level < cinLevelPublic ? ", " : ".");
    }
    out << " A player may run a command whose level is his own or a weaker one. The server "
           "console has every level and runs every console word but `z_myuserinfo` (client "
           "console only); the engine does not know the chat words there. `z_setcommand` "
           "switches a command off or changes its level, and `z_cmdlock` locks the setting "
           "commands that its row names; a command switched off or locked is refused to "
           "everybody, the server console and the scenario files included. `"
        << ctxStartsDisabled << "` starts switched off.\n\n"
        << "**What lasts.** Nothing a command sets is saved: every start of the server begins "
           "from the defaults, so put the commands for lasting settings into the server's "
           "configuration. Weapon bans (`z_banawp` and the like) and war modes last "
           "only until the map changes: every map start lifts every ban and returns to the "
           "regular war mode. The bot mode, the team rules, the ban targets of `z_warmode`, "
           "`z_botdamage`, `z_headshot`, the idle kick and the server lock stay across map "
           "changes. A map's scenario file, `cstrike/zorv/scenarios/MAP.cfg`, holds server "
           "console commands that run at the start of that map (the `de_dust.cfg` that comes "
           "with the program says how): put a map's war mode and bans there. `z_cmdlock on` "
           "keeps the settings of its commands from being changed by a scenario file, or "
           "by anybody, until `z_cmdlock off`.\n\n"
        << "**Weapon bans need targets.** A weapon ban or a war mode restricts only the groups "
           "that `z_warmode` names, and at start it names nobody: `z_banawp on` answers "
           "\"AWP weapon is banned.\" and everybody can still buy the AWP until, for example, "
           "`z_warmode humans`. A war mode bans every gun outside its list; the knife, the "
           "grenades, the C4 and the shield stay allowed, except under `z_nadewar`.\n\n"
        << "**\"-help\".** " << answering << " of the " << consoleWords
        << " console words answer `-help` as their first word with their usage and do "
           "nothing else (\"yes\" below). The other "
        << consoleWords - answering
        << " have no such test: to them `-help` is an ordinary word and the command runs "
           "with it (\"no\" below): every war mode switches, `z_endmap` ends the map, `z_exec` "
           "runs `-help` at the server console. The last column says what each command does "
           "and what its words mean.\n\n";

    out << "| # | word | typed at | level | answers `-help` | usage | what it does |\n"
        << "|---|---|---|---|---|---|---|\n";
    // The # column counts the rows from 0, in catalogue order.
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const tstCatalogueRow& row = rows[index];
        const tstCatalogueRow* twin = fptConsoleTwin(row);
        std::string usage = "-";
        // A row with a usage text links to its heading in the usage section. A chat word without
        // one points to its console twin's word, and anything else gets a dash.
        if (*row.vtxUsage != '\0') {
            usage = std::string("[below](#") + row.vtxWord + ")";
        } else if (twin != nullptr) {
            usage = std::string("chat word of `") + twin->vtxWord + "`";
        }
        // The description goes through ftxCell so that a bar in it cannot split the row into extra
        // cells.
        out << "| " << index << " | `" << row.vtxWord << "` | " << ftxWhere(row.vinWhere) << " | "
            << levels[row.vinAccess] << " | " << (row.vboAnswersHelp ? "yes" : "no") << " | "
            << usage << " | " << ftxCell(row.vtxDescription) << " |\n";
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
        // Only rows with a usage text get a heading, and the text is written as it stands inside a
        // code fence.
        if (*row.vtxUsage == '\0') continue;
        out << "\n#### " << row.vtxWord << "\n\n```\n" << row.vtxUsage << "```\n";
    }

    out << "\n## Console variables\n\n"
        << variables.size() << " console variables of the program, registered with the engine "
        << "when it loads the program, before any configuration runs, and set like any other "
           "(at the server console, in a configuration file). The program's `zorvbot.cfg` "
           "lists them with their defaults, commented out; installed as "
           "`cstrike/zorv/zorvbot.cfg`, it is loaded by the line `exec zorv/zorvbot.cfg` in the "
           "server's `cstrike/server.cfg` (the engine's `exec` takes its path from the game "
           "folder).\n\n"
        << "- A switch is on for \"on\", \"enabled\", \"1\" or \"true\" in any case and off "
           "for every other text.\n"
        << "- A number outside its bounds is not refused. The engine keeps the value as typed "
           "and shows it so (after `z_botrunspeed 1500`, `z_botrunspeed` answers "
           "`\"z_botrunspeed\" is \"1500\"`), and the program reads it held to the nearer bound "
           "(1000). A whole number drops its fraction first, and a text that is no number "
           "reads as 0.\n"
        << "- Of a pair of `_min` and `_max` times, the program takes the smaller as the least "
           "and the larger as the most; the variables keep their texts.\n"
        << "- \"at each use\": read when its user needs it. \"refresh group N\": bot control "
           "reads one group every 7 seconds, groups 1 to 4 in turn, so a new value is taken "
           "up within 28 seconds.\n"
        << "- The guest password's default is built into the program and known to anyone who "
           "has it: set your own before the server is open to the public. An empty password "
           "reads as its default.\n\n"
        << "| name | default | value | bounds | read | what it does |\n"
        << "|---|---|---|---|---|---|\n";
    for (const tstVariableLine& line : variables) {
        // An empty default shows as a dash, and a password's default carries the note that it is
        // built into the program.
        out << "| `" << line.vtxName << "` | " << ftxCode(line.vtxDefault)
            << (line.vboPassword ? " (built into the program)" : "") << " | " << line.vtxConversion
            << " | " << (line.vtxBounds.empty() ? "-" : ftxCell(line.vtxBounds)) << " | "
            << ftxRead(line) << " | " << ftxCell(line.vtxDescription) << " |\n";
    }
    return out.str();
}

// A text as comment lines of the configuration, broken between words. The engine ends a
// command at a semicolon even inside a comment, so a semicolon becomes a comma: the rest of
// the line would otherwise run as a command of its own.
std::string ftxComment(std::string_view text) {
    // A line may hold up to 96 characters, the leading "//" included.
    constexpr std::size_t cinWidth = 96;
    std::string lines;
    std::string line = "//";
    std::size_t start = 0;
    // Words are the pieces between single blanks. After the last word, start passes the end of the
    // text and the loop stops. An empty text gives just "//" on a line of its own.
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        // A line that holds only "//" takes the next word whatever its length, so a word longer
        // than the width gets a line of its own instead of an empty comment line before it.
        if (line.size() > 2 && line.size() + 1 + word.size() > cinWidth) {
            lines += line + "\n";
            line = "//";
        }
        line += " ";
        line += word;
        // Only the characters of the word just added are searched, so each word is changed exactly
        // once.
        std::replace(line.end() - static_cast<std::ptrdiff_t>(word.size()), line.end(), ';', ',');
        start = end + 1;
    }
    // The last line always ends with a line end, so the comments of one variable follow each other
    // with no blank line between them.
    return lines + line + "\n";
}

std::string ftxConfig() {
    std::ostringstream out;
    out << "// zorvbot's console variables, each with its default value, all commented out.\n"
        << "// Made from the program's own tables: docs/reference.md says more of each.\n"
        << "//\n"
        << "// To load this file, put the line\n"
        << "//   exec zorv/zorvbot.cfg\n"
        << "// into the server's configuration, cstrike/server.cfg: the engine's exec takes its\n"
        << "// path from the game folder, cstrike. The program registers its variables when the\n"
        << "// engine loads it, before any configuration runs. A line below without its \"//\"\n"
        << "// sets its variable.\n"
        << "//\n"
        << "// A switch is on for \"on\", \"enabled\", \"1\" or \"true\" in any case and off for\n"
        << "// every other text. A number outside its bounds is not refused: the engine keeps\n"
        << "// the value as typed and shows it so, and the program reads it held to the nearer\n"
        << "// bound (a whole number drops its fraction first, and a text that is no number reads\n"
        << "// as 0). A refreshed variable is taken up within 28 seconds, the others at each use.\n"
        << "// Keep the passwords out of a map's scenario file: it echoes its lines.\n";
    // Each variable gets its description, then the value line, then the password note if it has
    // one, then its setting line.
    for (const tstVariableLine& line : fvstVariables()) {
        std::string value = "Value: " + line.vtxConversion;
        if (!line.vtxBounds.empty()) value += ", bounds: " + line.vtxBounds;
        // For example, "number, clamped" with bounds "0 to 1000" and a refresh group gives "//
        // Value: number, clamped, bounds: 0 to 1000, refreshed."
        value += line.vinGroup > 0 ? ", refreshed." : ".";
        out << "\n" << ftxComment(line.vtxDescription) << ftxComment(value);
        if (line.vboPassword) {
            out << "// The default is built into the program and known to anyone who has it.\n";
        }
        // No blank follows the "//", so deleting those two characters leaves a working line of the
        // form name "default".
        out << "//" << line.vtxName << " \"" << line.vtxDefault << "\"\n";
    }
    return out.str();
}

// A figure that another document states, found by the words around it: "#" stands for the
// figure, and a blank for any run of blanks and line ends, so that a paragraph may be wrapped
// anew. Every place of the phrase gets the figure; a phrase found nowhere is a fault, since the
// document would then state a figure that nothing keeps.
struct tstStatedFigure {
    const char* vtxDocument;
    const char* vtxPhrase;
    std::size_t vinValue;
};

std::vector<tstStatedFigure> fvstStatedFigures() {
    const tstCommandCounts counts = fstCommandCounts();
    // The engine slot counts come from the engine tables, so the install guide and the developers'
    // guide follow those tables just as the reference follows the catalogue.
    const auto classic = static_cast<std::size_t>(cinClassicEngineFuncSlots);
    const auto newer = static_cast<std::size_t>(cinNewerEngineFuncSlots);
    // Each phrase needs exactly one "#", and it must be specific enough to match only the places
    // meant, since fboWriteFigures rewrites every match in its document.
    return {
        {ctxManualPath, "**# commands**", counts.vinCommands},
        {ctxManualPath, "the # chat words", counts.vinCommands - counts.vinConsoleWords},
        {ctxManualPath, "# console words answer `-help`", counts.vinAnswering},
        {ctxManualPath, "the other # take it as an ordinary word",
         counts.vinConsoleWords - counts.vinAnswering},
        {ctxManualPath, "registers # console variables", fvstVariables().size()},
        {ctxInstallPath, "table of engine functions has # entries", classic},
        {ctxInstallPath, "(its table has # entries", newer},
        {ctxGuidePath, "handed to the library: # slots, the classic engine", classic},
        {ctxGuidePath, "or #, the newer engine", newer},
        {ctxGuidePath, "| classic (engine table of # functions)", classic},
        {ctxGuidePath, "| newer (engine table of # functions", newer},
        {ctxGuidePath, "starts it with `--engine-slots #`", newer},
    };
}

// The phrase as a pattern whose one group is the figure.
std::regex fclPhrasePattern(std::string_view phrase) {
    std::string pattern;
    bool blank = false;
    for (const char c : phrase) {
        if (c == ' ') {
            // Each run of blanks becomes one \s+, so "the # chat words" becomes
            // the\s+([0-9]+)\s+chat\s+words and still matches after the paragraph is wrapped anew.
            if (!blank) pattern += "\\s+";
            blank = true;
            continue;
        }
        blank = false;
        if (c == '#') {
            // Matches any run of digits, so the figure is found whatever the document states now.
            pattern += "([0-9]+)";
        } else {
            // Regex metacharacters are escaped, so the parenthesis in "(its table has # entries"
            // stays literal and the figure remains group 1.
            if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) {
                pattern += '\\';
            }
            pattern += c;
        }
    }
    // Built with the default ECMAScript grammar, in which \s also matches line ends.
    return std::regex(pattern);
}

// The document's text with the figures that the tables make; false, with a message, when a
// phrase is not in it.
bool fboWriteFigures(const char* document, const std::string& text, std::string& written) {
    written = text;
    bool found = true;
    for (const tstStatedFigure& figure : fvstStatedFigures()) {
        // Only the figures of this document apply, and each one works on the text that the figures
        // before it left.
        if (std::string_view(figure.vtxDocument) != document) continue;
        const std::regex pattern = fclPhrasePattern(figure.vtxPhrase);
        std::string result;
        std::size_t done = 0;
        bool any = false;
        for (auto match = std::sregex_iterator(written.begin(), written.end(), pattern);
             match != std::sregex_iterator(); ++match) {
            // Only the figure's digits are replaced, so the blanks and line ends that the phrase
            // matched stay as written. done marks the end of the last replaced figure.
            const auto at = static_cast<std::size_t>(match->position(1));
            result += written.substr(done, at - done) + std::to_string(figure.vinValue);
            done = at + static_cast<std::size_t>(match->length(1));
            any = true;
        }
        // The text after the last match is added unchanged. With no match, result is empty and
        // done is 0, so the text stays whole.
        written = result + written.substr(done);
        // A phrase found nowhere fails the document, but the remaining phrases are still tried, so
        // one run reports every missing phrase.
        if (!any) {
            std::fprintf(stderr,
                         "%s no longer says \"%s\"; state the figure again, or change its phrase "
                         "in tools/reference/zorv_reference.cpp\n",
                         document, figure.vtxPhrase);
            found = false;
        }
    }
    return found;
}

// Reads in binary so that line ends compare exactly as committed, CR LF included.
bool fboReadFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream whole;
    whole << file.rdbuf();
    text = whole.str();
    return true;
}

bool fboWriteFile(const std::string& path, const std::string& text) {
    // Opens in binary and truncates, so the file holds exactly the text with no line-end
    // translation. The stream state after the write reports any failure.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    // Three arguments count only with --check first. Any other count, or three arguments without
    // --check, ends with the usage text and status 2.
    const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: zorv-reference [--check] SOURCE_DIR\n");
        return 2;
    }
    // The source folder is always the last argument, so both forms find it at argv[argc - 1].
    const std::string source = std::string(argv[argc - 1]) + "/";
    std::vector<std::pair<const char*, std::string>> files = {
        {ctxReferencePath, ftxReference()},
        {ctxConfigPath, ftxConfig()},
    };
    int status = 0;
    // A document that cannot be read or lacks a phrase sets status 1 and is left out of files, so
    // it is neither written nor compared.
    for (const char* document : {ctxManualPath, ctxInstallPath, ctxGuidePath}) {
        std::string text;
        std::string written;
        if (!fboReadFile(source + document, text)) {
            std::fprintf(stderr, "cannot read %s%s\n", source.c_str(), document);
            status = 1;
        } else if (!fboWriteFigures(document, text, written)) {
            status = 1;
        } else {
            files.emplace_back(document, written);
        }
    }
    // Writing mode writes each file whole. Check mode writes nothing and fails for each file that
    // is missing or differs by any byte.
    for (const auto& [path, text] : files) {
        if (!check) {
            if (!fboWriteFile(source + path, text)) {
                std::fprintf(stderr, "cannot write %s%s\n", source.c_str(), path);
                status = 1;
            }
            continue;
        }
        std::string committed;
        // A committed file that cannot be read counts as different.
        if (!fboReadFile(source + path, committed) || committed != text) {
            std::fprintf(stderr,
                         "%s is not what the program's tables make; regenerate it with\n  %s\n",
                         path, ctxRegenerate);
            status = 1;
        }
    }
    // Returns 0 when everything was written or matched, and 1 when any file failed.
    return status;
}
