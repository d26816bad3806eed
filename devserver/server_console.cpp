/*
 * Splits console text into commands and words, then sends each command to an engine handler, a
 * library callback or a console variable. fvoExecuteLine and fvoExecuteBuffer both cut text with
 * fvtxSplitCommands and hand each piece to fvoExecuteCommand. That method parses the piece into
 * the shared vclArgs and looks up its first word. fvoReset has to run before any execution,
 * because execution writes through the transcript and variables pointers that fvoReset stores.
 * Each parse overwrites vclArgs, including one made by fvoSetArgs, so it only ever holds the most
 * recently parsed line.
 */
#include "devserver/server_console.h"

namespace {

bool fboIsBlank(char c) {
    // The cast to unsigned char keeps bytes above 127 from turning negative, which would wrongly
    // count them as blanks; every control character and the space count as blank.
    return static_cast<unsigned char>(c) <= ' ';
}

// Only ASCII A..Z are folded, so "Kick" matches "kick", but any other byte has to match exactly.
bool fboSameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// Example: `say  "hi there" x ` gives the words say, hi there and x, and the args text `"hi there"
// x` with the trailing blank removed.
void tclCommandArgs::fvoParse(std::string_view line) {
    fvoClear();
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && fboIsBlank(line[at])) ++at;
        // "//" is only tested where a word would start, so "a//b" stays one word and a "//" inside
        // quotes is kept.
        if (at >= line.size() || line.compare(at, 2, "//") == 0) break;
        // The args text is captured exactly once, at the start of the second word, and it is taken
        // before that word is split, so the quotes and inner spacing survive.
        if (vtxArgv.size() == 1) {
            std::string_view args = line.substr(at);
            while (!args.empty() && fboIsBlank(args.back())) args.remove_suffix(1);
            vtxArgs.assign(args);
        }
        std::string word;
        // An unterminated quote runs to the end of the line. An empty pair `""` still yields one
        // empty word that counts toward argc.
        if (line[at] == '"') {
            ++at;
            while (at < line.size() && line[at] != '"') word.push_back(line[at++]);
            if (at < line.size()) ++at;
        } else {
            while (at < line.size() && !fboIsBlank(line[at])) word.push_back(line[at++]);
        }
        // The engine reads the line to its end but keeps no word past the last it passes.
        if (vtxArgv.size() < cinMaxArgs) vtxArgv.push_back(std::move(word));
    }
}

void tclCommandArgs::fvoClear() {
    vtxArgv.clear();
    vtxArgs.clear();
}

const char* tclCommandArgs::ftxArgv(int index) const {
    if (index < 0 || index >= finArgc()) return "";
    return vtxArgv[static_cast<std::size_t>(index)].c_str();
}

// The command list is emptied, so the engine commands have to be registered again after every
// reset.
void tclServerConsole::fvoReset(tclTranscript* transcript, tclConsoleVariables* variables) {
    vcl_ptrTranscript = transcript;
    vcl_ptrVariables = variables;
    vstCommands.clear();
    vclArgs.fvoClear();
    vtxBuffer.clear();
}

// Engine names are not checked for duplicates; because fptFind returns the first match, the
// earlier registration wins.
void tclServerConsole::fvoAddEngineCommand(const char* name, tfnEngineCommand handler) {
    vstCommands.push_back({name, handler, nullptr});
}

bool tclServerConsole::fboAddLibraryCommand(std::string_view name,
                                            tfnServerCommandCallback callback) {
    // The lookup is case-insensitive and covers engine commands too, so "Echo" is refused while
    // "echo" is registered.
    if (name.empty() || callback == nullptr || fptFind(name) != nullptr) return false;
    vstCommands.push_back({std::string(name), nullptr, callback});
    return true;
}

bool tclServerConsole::fboHasCommand(std::string_view name) const {
    return fptFind(name) != nullptr;
}

std::vector<std::string> tclServerConsole::fvtxLibraryCommands() const {
    std::vector<std::string> names;
    for (const tstCommand& command : vstCommands) {
        if (command.vfnLibrary != nullptr) names.push_back(command.vtxName);
    }
    return names;
}

// Linear search in registration order; the first name equal ignoring ASCII case wins.
const tclServerConsole::tstCommand* tclServerConsole::fptFind(std::string_view name) const {
    for (const tstCommand& command : vstCommands) {
        if (fboSameName(command.vtxName, name)) return &command;
    }
    return nullptr;
}

// A quote toggles the quoted state and stays in the piece. A line break always splits, even inside
// quotes, and resets that state. Empty pieces are kept: "a;;b" gives a, "" and b, and an empty
// line gives one empty piece.
std::vector<std::string> tclServerConsole::fvtxSplitCommands(std::string_view line) {
    std::vector<std::string> commands;
    std::string current;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == '\n' || c == '\r' || (c == ';' && !quoted)) {
            commands.push_back(std::move(current));
            current.clear();
            quoted = false;
            continue;
        }
        current.push_back(c);
    }
    commands.push_back(std::move(current));
    return commands;
}

void tclServerConsole::fvoExecuteLine(std::string_view line) {
    for (const std::string& command : fvtxSplitCommands(line)) fvoExecuteCommand(command);
}

// Commands are looked up before variables, so a command hides a variable of the same name. With
// one word a variable's value is printed; otherwise it is set to the second word, and any further
// words are ignored.
void tclServerConsole::fvoExecuteCommand(std::string_view command) {
    vclArgs.fvoParse(command);
    if (vclArgs.finArgc() == 0) return;
    const std::string name = vclArgs.ftxArgv(0);
    if (const tstCommand* found = fptFind(name)) {
        if (found->vfnLibrary != nullptr) {
            found->vfnLibrary();
        } else {
            // The handler gets vclArgs by reference. A handler that runs more console text, as
            // exec does, finds it reparsed afterwards.
            found->vfnEngine(vclArgs);
        }
        return;
    }
    if (tstConsoleVariable* variable = vcl_ptrVariables->fptFind(name)) {
        if (vclArgs.finArgc() == 1) {
            vcl_ptrTranscript->fvoLine(
                "console", "\"" + variable->vtxName + "\" is \"" + variable->vtxValue + "\"");
        } else {
            vcl_ptrVariables->fboSet(name, vclArgs.ftxArgv(1));
        }
        return;
    }
    vcl_ptrTranscript->fvoLine("console", "Unknown command: " + name);
}

void tclServerConsole::fvoAppendToBuffer(std::string_view text) {
    vtxBuffer.append(text);
}

// The buffer is cleared after the move so that text appended while these commands run goes into an
// empty buffer and waits for the next call. Leading blanks are trimmed, blank pieces are skipped,
// and each command is echoed under "servercmd" before it runs.
void tclServerConsole::fvoExecuteBuffer() {
    if (vtxBuffer.empty()) return;
    const std::string pending = std::move(vtxBuffer);
    vtxBuffer.clear();
    for (const std::string& command : fvtxSplitCommands(pending)) {
        std::string_view text(command);
        while (!text.empty() && fboIsBlank(text.front())) text.remove_prefix(1);
        if (text.empty()) continue;
        vcl_ptrTranscript->fvoLine("servercmd", text);
        fvoExecuteCommand(text);
    }
}
