// A DLL linked exactly as the library is (linker script, module-definition file, static run
// times), whose report tells whether the run time still does its work in that layout:
// static objects built before the entry runs, exceptions thrown and caught, and static
// destructors run when the DLL is released.
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tfnWitness = void (*)(const char* line);

int vinBuiltObjects = 0;
tfnWitness vfnWitness = nullptr;

struct tstStaticObject {
    std::string vtxName;
    explicit tstStaticObject(const char* name) : vtxName(name) { ++vinBuiltObjects; }
    ~tstStaticObject() {
        if (vfnWitness != nullptr) vfnWitness(("destroyed " + vtxName).c_str());
    }
};

tstStaticObject vstFirst("first static object");
const std::vector<int> vinNumbers = {1, 2, 3};
tstStaticObject vstSecond("second static object");
bool vboBuiltBeforeEntry = false;

int finThrowAndCatch(int value) {
    try {
        if (value > 0) throw std::runtime_error("thrown " + std::to_string(value));
    } catch (const std::runtime_error& error) {
        return std::string(error.what()) == "thrown " + std::to_string(value) ? 1 : 2;
    }
    return 0;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        vboBuiltBeforeEntry = vinBuiltObjects == 2 && vinNumbers.size() == 3;
    }
    return TRUE;
}

extern "C" void ZorvProbe_SetWitness(tfnWitness witness) {
    vfnWitness = witness;
}

// "static objects built before the entry: yes|no", "exception caught: yes|no".
extern "C" const char* ZorvProbe_Report() {
    static const std::string vtxReport =
        std::string("static objects built before the entry: ") +
        (vboBuiltBeforeEntry ? "yes" : "no") +
        "\nexception caught: " + (finThrowAndCatch(7) == 1 ? "yes" : "no");
    return vtxReport.c_str();
}
