// zorv_sched_bench: the event queue's cost against its length, with the library's own
// scheduler and producers linked in and a clock moved by hand, one millisecond a frame.
//
// - QueueScenarioCommands/N: a map's first frame queueing N scenario lines 0.125 s apart, as a
//   scenario file of N lines does. It should grow linearly in N.
// - ReArmAtTheEnd/N and ReArmAtRandomPlaces/N: one frame of a queue of N + 1 recurring events;
//   each frame's tick runs the one due and its handler queues it again, behind every other
//   (its period is N + 1 frames) or at a random place among them. Both should cost about the
//   same at every N.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/event_scheduler.h"
#include "platform/clock.h"
#include "services/command_files.h"

namespace {

unsigned int vinVirtualMs = 1000;

unsigned int finVirtualMs() {
    return vinVirtualMs;
}

void fvoUseVirtualClock() {
    vinVirtualMs = 1000;
    fvoSetClockSource(&finVirtualMs);
    vstEventClock = tstEventClock{};
}

void fvoQueueScenarioCommands(benchmark::State& state) {
    fvoUseVirtualClock();
    const int commands = static_cast<int>(state.range(0));
    std::vector<std::string> lines;
    for (int line = 0; line < commands; ++line)
        lines.push_back("mp_roundtime " + std::to_string(line));
    for (auto _ : state) {
        float delay = 0.125f;
        for (const std::string& line : lines) {
            vclEventSched.fboScheduleEvent(&fvoEventCommandFileLine, delay, {fstArgString(line)});
            delay += 0.125f;
        }
        state.PauseTiming();
        vclEventSched.finDropEvents(&fvoEventCommandFileLine);
        state.ResumeTiming();
    }
    state.SetComplexityN(commands);
    state.SetItemsProcessed(state.iterations() * commands);
}

// The recurring events' period in frames: the queue's length for all, or a draw around it.
int vinPeriod = 1;
bool vboRandomPeriod = false;
std::uint32_t vinPeriodBits = 2463534242u;

int finNextPeriod() {
    if (!vboRandomPeriod) return vinPeriod;
    vinPeriodBits ^= vinPeriodBits << 13;
    vinPeriodBits ^= vinPeriodBits >> 17;
    vinPeriodBits ^= vinPeriodBits << 5;
    return 1 + static_cast<int>(vinPeriodBits % static_cast<std::uint32_t>(2 * vinPeriod));
}

void fvoRecurringEvent(tclArgList* args) {
    // Half a millisecond over, so that the truncation to milliseconds keeps whole frames.
    vclEventSched.fboScheduleEvent(&fvoRecurringEvent,
                                   (static_cast<float>(finNextPeriod()) + 0.5f) / 1000.0f,
                                   {fstArgShort(args->finGetShort(0))});
}

void fvoReArm(benchmark::State& state, bool randomPlaces) {
    fvoUseVirtualClock();
    const int queued = static_cast<int>(state.range(0));
    vinPeriod = queued + 1;
    vboRandomPeriod = randomPlaces;
    // One event due in each of the next N + 1 frames.
    for (int event = 0; event <= queued; ++event) {
        vclEventSched.fboScheduleEvent(&fvoRecurringEvent,
                                       (static_cast<float>(event) + 0.5f) / 1000.0f,
                                       {fstArgShort(static_cast<short>(event))});
    }
    for (auto _ : state) {
        ++vinVirtualMs;
        vclEventSched.fvoTick();
    }
    vclEventSched.finDropEvents(&fvoRecurringEvent);
    state.SetComplexityN(queued);
}

void fvoReArmAtTheEnd(benchmark::State& state) {
    fvoReArm(state, false);
}

void fvoReArmAtRandomPlaces(benchmark::State& state) {
    fvoReArm(state, true);
}

}  // namespace

BENCHMARK(fvoQueueScenarioCommands)
    ->Name("QueueScenarioCommands")
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(fvoReArmAtTheEnd)
    ->Name("ReArmAtTheEnd")
    ->RangeMultiplier(10)
    ->Range(1, 10000)
    ->Complexity(benchmark::o1);
BENCHMARK(fvoReArmAtRandomPlaces)
    ->Name("ReArmAtRandomPlaces")
    ->RangeMultiplier(10)
    ->Range(1, 10000)
    ->Complexity(benchmark::oLogN);

BENCHMARK_MAIN();
