// The catalogue of the program's commands: one row per command, in table order, holding all
// there is to know about a command but its code. The operator's reference is made from it.
#pragma once

#include <span>
#include <string_view>

#include "commands/command_table.h"

struct tstCatalogueRow {
    const char* vtxWord;
    tfnCommandHandler vfnHandler;
    int vinWhere;
    int vinAccess;
    // What the command does and what its words mean, in one line for the operator.
    const char* vtxDescription;
    // The handler answers "-help" as its first word with its usage and does nothing else;
    // without it, "-help" is an ordinary word to the command.
    bool vboAnswersHelp = false;
    // What the handler replies as its usage, every character as the console shows it; empty
    // when it has none. A chat word's handler shows the usage of its console word.
    const char* vtxUsage = "";
};

// The index of the first row whose word an earlier row already holds, else -1. A typed word
// is lowered before the table looks it up, and the engine's console takes a word in any case,
// so words that differ only in capitals are one word here.
constexpr int finRepeatedWordRow(std::span<const tstCatalogueRow> rows) {
    const auto fboSameWord = [](const char* a, const char* b) {
        const auto finLower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        while (*a != '\0' && finLower(*a) == finLower(*b)) {
            ++a;
            ++b;
        }
        return *a == '\0' && *b == '\0';
    };
    for (std::size_t row = 1; row < rows.size(); ++row) {
        for (std::size_t earlier = 0; earlier < row; ++earlier) {
            if (fboSameWord(rows[row].vtxWord, rows[earlier].vtxWord)) return static_cast<int>(row);
        }
    }
    return -1;
}

// Registered with the engine, but refused until z_setcommand enables it.
inline constexpr const char* ctxStartsDisabled = "z_gamemode";

// The rows; a command's index in the table is its row, and their number is the count of
// commands.
std::span<const tstCatalogueRow> fspCatalogue();
// The usage text of the command's row; empty for a word that has none or no row.
std::string_view ftxCatalogueUsage(std::string_view word);
