/*
 * Declares a door with a member template and a box class template.
 */
#pragma once

class tclDoor {
public:
    template <typename T>
    int finCount(T step) const;
};

template <typename T>
class tclBox {
public:
    T finGet() const;
};
