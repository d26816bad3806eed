// The records in which each weapon message handler keeps the message it has just read.
#pragma once

#include <string>

#include "engine/message_capture.h"

// WeaponList: a weapon the game has, with its ammunition, slot, id and flags.
class tclWeaponListMsg : public tclBaseMsg {
public:
    tclWeaponListMsg();
    std::string vtxClassName;
    int vinWeaponList[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

// WeapPickup: the id of a weapon that went into the receiver's inventory.
class tclWeapPickupMsg : public tclBaseMsg {
public:
    tclWeapPickupMsg();
    int vinWeaponId = -1;
};

// Damage to the receiver: armour and health parts, type bits and where it came from.
class tclDamageMsg : public tclBaseMsg {
public:
    tclDamageMsg();
    int vinDamageSave = 0;
    int vinDamageTake = 0;
    int vinDamageBits = 0;
    float vflDamageOrigin[3] = {0.0f, 0.0f, 0.0f};
};

extern tclWeaponListMsg& vclWeaponListMsg;
extern tclWeapPickupMsg& vclWeapPickupMsg;
extern tclDamageMsg& vclDamageMsg;
