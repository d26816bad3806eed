/*
 * Reads and writes the engine's global-variables block through one static pointer that all
 * instances share. fvoSetGlobals must run before any accessor returns real data; until then reads
 * give 0, 0.0f or empty text, and fvoSetTime does nothing. It also converts floats to the engine's
 * 16-bit fixed-point fields.
 */
#include "engine/engine_globals.h"

#include <cmath>

#include "base/header_constants.h"

constinit globalvars_t* tclEngineGlobals::pst_ptrGlobalVars = nullptr;

void tclEngineGlobals::fvoSetGlobals(globalvars_t* globals) {
    pst_ptrGlobalVars = globals;
}

bool tclEngineGlobals::fboIsAvailable() const {
    return pst_ptrGlobalVars != nullptr;
}

int tclEngineGlobals::finGetMaxClients() const {
    return pst_ptrGlobalVars != nullptr ? pst_ptrGlobalVars->maxClients : 0;
}

float tclEngineGlobals::fflGetTime() const {
    return pst_ptrGlobalVars != nullptr ? pst_ptrGlobalVars->time : 0.0f;
}

void tclEngineGlobals::fvoSetTime(float time) {
    if (pst_ptrGlobalVars == nullptr) return;
    // The lower bound is tested first, so NaN ends at the lower bound too.
    if (!(time >= cflMinTime)) {
        time = cflMinTime;
    } else if (time > cflMaxTime) {
        time = cflMaxTime;
    }
    pst_ptrGlobalVars->time = time;
}

std::string tclEngineGlobals::ftxGetMapName() const {
    if (pst_ptrGlobalVars == nullptr) return {};
    return ftxGetString(pst_ptrGlobalVars->mapname);
}

std::string tclEngineGlobals::ftxGetString(int offset) const {
    return fptGetString(offset);
}

const char* tclEngineGlobals::fptGetString(int offset) const {
    if (pst_ptrGlobalVars == nullptr || pst_ptrGlobalVars->pStringBase == nullptr) return "";
    // The offset is added to the string base without a check.
    return pst_ptrGlobalVars->pStringBase + offset;
}

namespace {

// Truncates toward zero, then clamps; NaN takes the lower bound.
int finToFixed(float value, float scale, int low, int high) {
    // The product is taken in double so float rounding does not shift it. For example, 1.5 at
    // scale 256 gives 384, and 300 at scale 256 gives 76800, which the unsigned variant clamps to
    // 65535.
    const double scaled = std::trunc(static_cast<double>(value) * static_cast<double>(scale));
    if (!(scaled >= low)) return low;
    if (scaled > high) return high;
    // After the clamps the value fits the int range.
    return static_cast<int>(scaled);
}

}  // namespace

int finToFixedUnsigned16(float value, float scale) {
    return finToFixed(value, scale, 0, 65535);
}

int finToFixedSigned16(float value, float scale) {
    return finToFixed(value, scale, -32768, 32767);
}
