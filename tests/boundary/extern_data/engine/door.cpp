// The door declares the weapons' data itself, past the include check, and reads it.
class tclWeapon;
extern tclWeapon& vclWeapon;
extern int vinSomething;

const tclWeapon* fptDoorWeapon() {
    return &vclWeapon;
}

int finDoorCount() {
    return vinSomething;
}
