// The raw millisecond reading behind every clock of the program: monotonic real time since
// the library was loaded, reduced modulo 2147483648.
#pragma once

using tfnClockSource = unsigned int (*)(void);

unsigned int finRawMilliseconds();

// Between these two, every reading answers the first one taken: a frame of the game reads the
// clock at most once, however many timers it looks at.
void fvoHoldClockReading();
void fvoReleaseClockReading();

// Development builds replace the source so that a test can drive time.
void fvoSetClockSource(tfnClockSource source);
