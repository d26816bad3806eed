// The map cycle. For now no map cycle file is read.
#pragma once

class tclMap {
public:
    void fvoLoadMapCycle() {}
    void fvoRemoveAllMaps() {}
};

extern tclMap vclMap;
