// Where the line reader's characters come from. The release form of the library reads the
// file as it is (line_source.cpp); the development form (line_source_faults.cpp) can also make
// one reading fail as a disk error would, for tests. Each form links exactly one of the two.
#pragma once

#include <cstdio>
#include <string>

// Opens a program path for reading; null when it cannot be opened.
std::FILE* fptOpenLineSource(const std::string& path);
// The next character, or EOF at the end or at a read error.
int finReadLineSource(std::FILE* file);
// Puts back the character just read.
void fvoUnreadLineSource(std::FILE* file, int character);
// A read error happened on the file.
bool fboLineSourceFailed(std::FILE* file);
void fvoCloseLineSource(std::FILE* file);

// Development form only: the next reader of this program path fails as a disk error would, at
// the opening (a negative count) or once it has read that many bytes of the file.
void fvoInjectReadFault(const std::string& path, long bytesBeforeFailure);
// Disarms a fault that no reader has met yet.
void fvoClearReadFault();
