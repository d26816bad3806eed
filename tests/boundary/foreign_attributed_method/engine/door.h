/*
 * Declares the door whose nodiscard query the roof defines.
 */
#pragma once

class tclDoor {
public:
    [[nodiscard]] bool fboIsOpen() const;
};
