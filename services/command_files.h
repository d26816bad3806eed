// Command files and the per-map scenario files. For now no scenario file is read.
#pragma once

class tclScenario {
public:
    void fvoLoadScenario() {}
};

extern tclScenario vclScenario;
