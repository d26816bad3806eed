// The reset brings the whole program back to its just-loaded state, in the same storage.
#include "program/program.h"

#include <gtest/gtest.h>

#include "engine/engine_tables.h"
#include "engine/message_capture.h"
#include "hooks/library_entry.h"
#include "hooks/watched_messages.h"
#include "platform/clock.h"
#include "weapons/weapon_message_records.h"

namespace {

// A handler of the test's own, so that after the reset the Damage entry's end handler can be shown
// to be something other than this.
void fvoOwnDamageHandler(const tclMessage&) {}

// Only its address is used, as the damage record's entity pointer, so the reset can be seen to
// clear that pointer back to null.
edict_t vstVictim{};

unsigned int vinTicks = 0;
// Returns 1, 2, 3 and so on at successive calls, so two readings in a row differ only when the
// clock is read live rather than held.
unsigned int finTicks() {
    return ++vinTicks;
}

TEST(Program, ResetPutsEveryPartBackAsLoadedInTheSameStorage) {
    // Resets first, so the test starts from the loaded state whatever earlier tests left behind.
    fvoResetProgram();
    // The address is kept to prove that the second reset reuses the same object rather than
    // putting a new one in its place.
    tclSecurity* const security = &vclSecurity;

    vstEngineFuncs.pfnServerPrint = [](const char*) {};
    // The lock sets the engine's server password.
    vstEngineFuncs.pfnCVarSetString = [](const char*, const char*) {};
    vclTimeBomb.vinCarrierUserId = 3;
    vclSecurity.fvoLockServer("door");
    vclPlayerSlot.fvoSetAfkSeconds(5);
    vclBot.fvoSetOwnBotMsec(1.0f);
    vinEventIdCounter = 41;
    vstWatchedMessages[cinWatchDamage].vfnEndHandler = &fvoOwnDamageHandler;
    fvoNoteUserMsgId("Damage", 77);
    ASSERT_EQ(fptFindWatchedMessage(77), &vstWatchedMessages[cinWatchDamage]);
    vcl_ptrMessage = &vstCaptureBuffers[2];
    // The weapon messages last read.
    vclWeaponListMsg.vtxClassName = "weapon_ak47";
    vclWeaponListMsg.vinMsgType = 80;
    vclWeapPickupMsg.vinWeaponId = 28;
    vclDamageMsg.vinDamageTake = 30;
    vclDamageMsg.pst_ptrEntity = &vstVictim;
    // A frame's held clock reading, left held.
    fvoHoldClockReading();

    fvoResetProgram();

    EXPECT_EQ(&vclSecurity, security);
    EXPECT_EQ(&vclSecurity, &fclProgram().vclSecurity);
    EXPECT_EQ(vclTimeBomb.vinCarrierUserId, 0);
    EXPECT_FALSE(vclSecurity.fboIsLocked());
    EXPECT_EQ(vclPlayerSlot.finGetAfkSeconds(), 120);
    EXPECT_EQ(vclBot.fflOwnBotMsec(), 10.0f);
    EXPECT_EQ(vinEventIdCounter, 0);
    EXPECT_EQ(vstEngineFuncs.pfnServerPrint, nullptr);
    EXPECT_NE(vstWatchedMessages[cinWatchDamage].vfnEndHandler, &fvoOwnDamageHandler);
    EXPECT_EQ(vstWatchedMessages[cinWatchDamage].vinUserMsgId, 0);
    EXPECT_EQ(fptFindWatchedMessage(77), nullptr);
    EXPECT_EQ(vcl_ptrMessage, &vstCaptureBuffers[0]);
    EXPECT_EQ(vclWeaponListMsg.vtxClassName, "");
    EXPECT_EQ(vclWeaponListMsg.vinMsgType, -1);
    EXPECT_EQ(vclWeapPickupMsg.vinWeaponId, -1);
    EXPECT_EQ(vclDamageMsg.vinDamageTake, 0);
    EXPECT_EQ(vclDamageMsg.pst_ptrEntity, nullptr);
    // With the counting source installed, two raw readings differ only if the reset let go of the
    // reading held earlier.
    fvoSetClockSource(&finTicks);
    EXPECT_NE(finRawMilliseconds(), finRawMilliseconds());
    // Resets once more, so the counting clock source and the other changes do not reach later
    // tests.
    fvoResetProgram();
}

}  // namespace
