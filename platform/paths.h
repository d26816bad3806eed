// Program paths use backslashes, as the server's own paths do; this maps them to the
// platform's form at every file or library access.
#pragma once

#include <cstdio>
#include <string>

std::string ftxNativePath(const std::string& path);

// Opens a file by a program path; the mode is the C run time's.
std::FILE* fptOpenFile(const std::string& path, const char* mode);

// A path exists / is readable only when it names a regular file.
bool fboRegularFileExists(const std::string& path);
bool fboRegularFileReadable(const std::string& path);
