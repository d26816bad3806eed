#include "program/program.h"

#include <new>

#include "base/clock.h"
#include "engine/engine_tables.h"
#include "engine/entity_forwarders.h"
#include "engine/message_capture.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

// The program's storage is constant-initialised, so the references below are bound before
// any code of the library runs, whatever the order in which its files are initialised; the
// program itself is built into it on first use.
union tunProgramStorage {
    constexpr tunProgramStorage() : vbyUnbuilt(0) {}
    ~tunProgramStorage() {}

    unsigned char vbyUnbuilt;
    tclProgram vclProgram;
};

constinit tunProgramStorage vunStorage;

// Built by the first fclProgram(). Its destructor is registered when its constructor
// completes, so the program outlives every static object whose constructor asked for it.
struct tstProgramOwner {
    tstProgramOwner() { new (&vunStorage.vclProgram) tclProgram; }
    ~tstProgramOwner() { vunStorage.vclProgram.~tclProgram(); }
    tstProgramOwner(const tstProgramOwner&) = delete;
    tstProgramOwner& operator=(const tstProgramOwner&) = delete;
};

// The state kept outside the program object because the hot hooks read it directly.
void fvoClearLoadTimeState() {
    fvoClearEngineTables();
    fvoResetMessageCapture();
    fvoResetEntityForwarders();
    tclEngineGlobals::pst_ptrGlobalVars = nullptr;
    fvoSetClockSource(nullptr);
    fvoReleaseTime();
    fvoResetRandom();
}

}  // namespace

tclProgram& fclProgram() {
    static tstProgramOwner vstOwner;
    return vunStorage.vclProgram;
}

void fvoRebuildProgram() {
    fclProgram();
    vunStorage.vclProgram.~tclProgram();
    fvoClearLoadTimeState();
    new (&vunStorage.vclProgram) tclProgram;
}

// Even a program that never asks for it has it built when the library is loaded.
namespace {
[[maybe_unused]] tclProgram& vclProgramAtLoad = fclProgram();
}  // namespace

// NOLINTNEXTLINE(bugprone-macro-parentheses): a declaration; its type and name take none
#define ZORV_MEMBER(type, name) constinit type& name = vunStorage.vclProgram.name

ZORV_MEMBER(tclDebugTrace, vclGeneralLog);
ZORV_MEMBER(tclDebugTrace, vclMapLoadLog);
ZORV_MEMBER(tclDebugTrace, vclPlayerLog);
ZORV_MEMBER(tclDebugTrace, vclBanLog);
ZORV_MEMBER(tclClock, vclClock);
ZORV_MEMBER(tclEngineGlobals, vclEngineGlobals);
ZORV_MEMBER(tclInterfaceL1, vclInterfaceL1);
ZORV_MEMBER(tclDllStub, vclDllStub);
ZORV_MEMBER(tclCvarRegistry, vclCvarRegistry);
ZORV_MEMBER(tstEventClock, vstEventClock);
ZORV_MEMBER(int, vinEventIdCounter);
ZORV_MEMBER(tclEventSched, vclEventSched);
ZORV_MEMBER(tclHudMessenger, vclHudMessenger);
ZORV_MEMBER(tclZK_Text, vclTextMessages);
ZORV_MEMBER(tclScenario, vclScenario);
ZORV_MEMBER(tclMap, vclMap);
ZORV_MEMBER(tclSndFileList, vclSndFileList);
ZORV_MEMBER(tclSoundCmdList, vclSystemSounds);
ZORV_MEMBER(tclSoundCmdList, vclAdminSounds);
ZORV_MEMBER(tclSoundCmdList, vclPublicSounds);
ZORV_MEMBER(tclSoundCmdList, vclBotSounds);
ZORV_MEMBER(tclSoundCmdList, vclDamageSounds);
ZORV_MEMBER(tclSoundManager, vclSoundManager);
ZORV_MEMBER(tclSecurity, vclSecurity);
ZORV_MEMBER(tclIPBanList, vclIPBanList);
ZORV_MEMBER(tclTimeBomb, vclTimeBomb);
ZORV_MEMBER(tclPlayerSlot, vclPlayerSlot);
ZORV_MEMBER(tclPlayerUtil, vclPlayerUtil);
ZORV_MEMBER(tclBot, vclBot);
ZORV_MEMBER(tclBotControl, vclBotControl);
ZORV_MEMBER(tclWeapon, vclWeapon);
ZORV_MEMBER(tclWeaponListMsg, vclWeaponListMsg);
ZORV_MEMBER(tclWeapPickupMsg, vclWeapPickupMsg);
ZORV_MEMBER(tclDamageMsg, vclDamageMsg);
ZORV_MEMBER(tclCommand, vclCommand);

#undef ZORV_MEMBER

// The parts of the two message sets, reached through their owner.
constinit tclConnMsg& vclConnMsg = vunStorage.vclProgram.vclTextMessages.vclConnMsg;
constinit tclPopupMsg& vclPopupMsg = vunStorage.vclProgram.vclTextMessages.vclPopupMsg;
