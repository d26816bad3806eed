/*
 * Declares a door with comparison, call and bool operators, plus a nested latch with two methods.
 */
#pragma once

class tclDoor {
public:
    struct tstLatch {
        void fvoClose();
        void fvoOpen();
    };

    bool operator==(const tclDoor& other) const;
    bool operator!=(const tclDoor& other) const;
    int operator()(int step) const;
    explicit operator bool() const;
    tstLatch vstLatch;
};
