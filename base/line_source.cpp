/*
 * Release form of the line source: every call goes straight to the C stdio stream, so readers see
 * the file as it is.
 */
#include "base/line_source.h"

#include "platform/paths.h"

std::FILE* fptOpenLineSource(const std::string& path) {
    return fptOpenFile(path, "r");
}

int finReadLineSource(std::FILE* file) {
    return std::getc(file);
}

void fvoUnreadLineSource(std::FILE* file, int character) {
    std::ungetc(character, file);
}

bool fboLineSourceFailed(std::FILE* file) {
    return std::ferror(file) != 0;
}

void fvoCloseLineSource(std::FILE* file) {
    std::fclose(file);
}
