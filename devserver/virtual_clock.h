// Virtual time: one integer tick drives both the engine's time and the library's
// millisecond clock. Each frame is one tick of 1/fps seconds.
#pragma once

#include <chrono>
#include <cstdint>

class tclVirtualClock {
public:
    // The engine's time when a map begins, as the real engine starts it.
    static constexpr float cflMapStartTime = 1.0f;

    void fvoReset(int fps, bool realTime);

    void fvoTick();
    // The engine's time starts again for a new map.
    void fvoStartMap() { vinMapStartTick = vinTick; }

    int finFps() const { return vinFps; }
    std::int64_t finTick() const { return vinTick; }
    float fflFrameTime() const { return 1.0f / static_cast<float>(vinFps); }
    // Seconds since the map began, from cflMapStartTime.
    float fflMapTime() const;
    // Seconds since the server started (the engine's Time()).
    float fflServerTime() const;
    // The library's raw milliseconds.
    unsigned int finMilliseconds() const;

    // With real time, each frame waits until its moment has come.
    bool fboRealTime() const { return vboRealTime; }
    void fvoSetRealTime(bool realTime) { vboRealTime = realTime; }
    void fvoWaitForFrame() const;
    // The real time at which the next frame is due: each frame's moment after the start.
    std::chrono::steady_clock::time_point fstNextFrameDue() const;
    // A clock that ran ahead of real time (frames run at once) goes on from its own time; one
    // behind it keeps the frames it owes.
    void fvoResumeRealTime();

private:
    int vinFps = 100;
    bool vboRealTime = false;
    std::int64_t vinTick = 0;
    std::int64_t vinMapStartTick = 0;
    std::chrono::steady_clock::time_point vstStart{};
};
