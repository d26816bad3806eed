// The program's own random generator: 31-bit results on every platform.
#pragma once

constexpr int cinRandomMax = 2147483647;

void fvoSeedRandom(unsigned int seed);
int finRandom();
// The generator back in its state at load, before any seeding.
void fvoResetRandom();
