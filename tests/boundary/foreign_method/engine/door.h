/*
 * Declares a door with an open and a close method.
 */
#pragma once

class tclDoor {
public:
    void fvoOpen();
    void fvoClose();
};
