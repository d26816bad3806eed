// The development form's line source: the file as it is, unless a test armed a read fault for
// its path, which the next reader of that path meets.
#include "base/line_source.h"
#include "platform/paths.h"

namespace {

struct tstReadFault {
    std::string vtxPath;
    long vinBytes = -1;
    bool vboArmed = false;
    // The reading that met the fault: its file, the bytes it may still read, whether it failed.
    std::FILE* pst_ptrFile = nullptr;
    long vinBytesLeft = 0;
    bool vboHit = false;
};

tstReadFault& fstReadFault() {
    static tstReadFault fault;
    return fault;
}

}  // namespace

void fvoInjectReadFault(const std::string& path, long bytesBeforeFailure) {
    fstReadFault() = {path, bytesBeforeFailure, true};
}

void fvoClearReadFault() {
    fstReadFault() = {};
}

std::FILE* fptOpenLineSource(const std::string& path) {
    tstReadFault& fault = fstReadFault();
    if (!fault.vboArmed || fault.vtxPath != path) return fptOpenFile(path, "r");
    fault.vboArmed = false;
    if (fault.vinBytes < 0) return nullptr;
    fault.pst_ptrFile = fptOpenFile(path, "r");
    fault.vinBytesLeft = fault.vinBytes;
    fault.vboHit = false;
    return fault.pst_ptrFile;
}

int finReadLineSource(std::FILE* file) {
    tstReadFault& fault = fstReadFault();
    if (file != fault.pst_ptrFile) return std::getc(file);
    if (fault.vinBytesLeft <= 0) {
        fault.vboHit = true;
        return EOF;
    }
    const int c = std::getc(file);
    if (c != EOF) --fault.vinBytesLeft;
    return c;
}

void fvoUnreadLineSource(std::FILE* file, int character) {
    std::ungetc(character, file);
    if (file == fstReadFault().pst_ptrFile) ++fstReadFault().vinBytesLeft;
}

bool fboLineSourceFailed(std::FILE* file) {
    const tstReadFault& fault = fstReadFault();
    return (file == fault.pst_ptrFile && fault.vboHit) || std::ferror(file) != 0;
}

void fvoCloseLineSource(std::FILE* file) {
    tstReadFault& fault = fstReadFault();
    if (file == fault.pst_ptrFile) {
        fault.pst_ptrFile = nullptr;
        fault.vboHit = false;
    }
    std::fclose(file);
}
