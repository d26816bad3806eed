#include "../engine/door.h"

// A specialisation of the door's member template and a member of the box class template,
// written in the roof.
template <>
int tclDoor::finCount<int>(int step) const {
    return step;
}

template <typename T>
T tclBox<T>::finGet() const {
    return T();
}
