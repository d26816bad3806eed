// The program's own random generator: 31-bit results (0 to 2147483647) on every platform.
#pragma once

void fvoSeedRandom(unsigned int seed);
int finRandom();
// The generator back in its state at load, before any seeding.
void fvoResetRandom();
