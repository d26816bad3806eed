// zorv_bench: times each hot path of the hooks through the tables the library left to the
// engine (hooked) against the same calls straight to the engine and the game (direct), in one
// run, and sums up the ratio and the time the library adds against its targets.
//
// With --count=N it times nothing: it runs each chosen hot path N times inside
// fvoCountedRun, for bench/callgrind.sh to count the instructions of.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_server.h"
#include "bench/hot_paths.h"
#include "tests/e2e/allocation_count.h"

namespace {

constexpr const char* ctxUsage =
    "zorv_bench [--form=dev|release] [BENCHMARK FLAGS]   times each hot path hooked and\n"
    "    direct, and sums up\n"
    "zorv_bench [--form=dev|release] --count=N [--cases=NAME,...]   runs each hot path N times\n"
    "    on both routes, untimed, for bench/callgrind.sh\n"
    "The development form (the default) runs on the engine's virtual time, the release form\n"
    "on the system's clock; only the development form switches the head-shot rule.\n\n";
constexpr const char* ctxHooked = "hooked";
constexpr const char* ctxDirect = "direct";
// Used unless the command line says otherwise: repeated runs, of which the median counts.
// Repetitions of hooked and direct interleave at random, so that a drift of the machine's
// speed falls on both alike.
constexpr const char* ctxDefaultFlags[] = {"--benchmark_repetitions=5",
                                           "--benchmark_enable_random_interleaving=true",
                                           "--benchmark_display_aggregates_only=true"};
// Iterations of every hot path before the counting, so that lazy binding and first touches
// stay out of the counts.
constexpr long cinWarmUpIterations = 1000;

const tstRoute& fstRoute(bool hooked) {
    return hooked ? vclBenchServer.vstHooked : vclBenchServer.vstDirect;
}

void fvoTimeHotPath(benchmark::State& state, const tstHotPath* path, bool hooked) {
    const tstRoute& route = fstRoute(hooked);
    unsigned int iteration = 0;
    fvoPrepare(*path);
    for (auto _ : state) path->vfnRun(route, iteration++);
    fvoFinish(*path);
    state.SetItemsProcessed(state.iterations() * path->vinCalls);
}

// The console output as usual, and each benchmark's median time kept for the summary.
class tclSummaryReporter : public benchmark::ConsoleReporter {
public:
    // Colours only for a terminal, as the library's own console output does.
    tclSummaryReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration) {
                vflTimes[name].push_back(run.GetAdjustedCPUTime());
            } else if (run.aggregate_name == "median") {
                vflMedians[name] = run.GetAdjustedCPUTime();
            } else if (run.aggregate_name == "cv") {
                // A fraction, held where the other runs hold their time.
                vflSpreads[name] = run.cpu_accumulated_time;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Nanoseconds per iteration; false when the benchmark did not run.
    bool fboTime(const std::string& name, double& nanoseconds) const {
        if (auto median = vflMedians.find(name); median != vflMedians.end()) {
            nanoseconds = median->second;
            return true;
        }
        auto times = vflTimes.find(name);
        if (times == vflTimes.end() || times->second.empty()) return false;
        std::vector<double> sorted = times->second;
        std::sort(sorted.begin(), sorted.end());
        nanoseconds = sorted[sorted.size() / 2];
        return true;
    }

    // The coefficient of variation of the repetitions; 0 without repetitions.
    double fflSpread(const std::string& name) const {
        auto spread = vflSpreads.find(name);
        return spread == vflSpreads.end() ? 0.0 : spread->second;
    }

private:
    std::map<std::string, std::vector<double>> vflTimes;
    std::map<std::string, double> vflMedians;
    std::map<std::string, double> vflSpreads;
};

std::string ftxBenchmarkName(const tstHotPath& path, bool hooked) {
    return std::string(path.vtxName) + "/" + (hooked ? ctxHooked : ctxDirect);
}

// Heap allocations per iteration that the hooks add, counted over untimed runs (the
// program's own operator new also counts the loaded library's).
double fflAddedAllocations(const tstHotPath& path) {
    constexpr unsigned int cinRuns = 1000;
    long counted[2] = {};
    fvoPrepare(path);
    for (bool hooked : {true, false}) {
        const long before = finAllocations();
        for (unsigned int i = 0; i < cinRuns; ++i) path.vfnRun(fstRoute(hooked), i);
        counted[hooked ? 1 : 0] = finAllocations() - before;
    }
    fvoFinish(path);
    return static_cast<double>(counted[1] - counted[0]) / cinRuns;
}

void fvoPrintSummary(const tclSummaryReporter& reporter, const char* form) {
    std::printf("\nHooked against direct (median CPU time per iteration), %s form\n", form);
    std::printf("%-17s %5s %11s %11s %6s %13s %6s %7s  %-19s %s\n", "hot path", "calls",
                "direct ns", "hooked ns", "ratio", "added ns/call", "cv %", "allocs", "target",
                "result");
    bool allMet = true;
    for (const tstHotPath& path : fstHotPaths()) {
        double direct = 0.0;
        double hooked = 0.0;
        if (!reporter.fboTime(ftxBenchmarkName(path, false), direct) ||
            !reporter.fboTime(ftxBenchmarkName(path, true), hooked)) {
            continue;
        }
        const double added = hooked - direct;
        const double ratio = direct > 0.0 ? hooked / direct : 0.0;
        const double addedPerCall = added / path.vinCalls;
        char target[32] = "-";
        char result[64] = "-";
        bool met = true;
        switch (path.venTarget) {
            case tg_PassThrough:
                met = addedPerCall <= cflPassThroughNs;
                std::snprintf(target, sizeof target, "<= %g ns per call", cflPassThroughNs);
                std::snprintf(result, sizeof result, "%s", met ? "met" : "MISSED");
                break;
            case tg_Ratio:
                met = ratio <= cflWatchedRatio;
                std::snprintf(target, sizeof target, "<= %gx direct", cflWatchedRatio);
                std::snprintf(result, sizeof result, "%s", met ? "met" : "MISSED");
                break;
            case tg_Frame:
                met = added <= cflFrameBudgetNs;
                std::snprintf(target, sizeof target, "<= %g us per frame",
                              cflFrameBudgetNs / 1000.0);
                std::snprintf(result, sizeof result, "%s: %.2f us added per frame",
                              met ? "met" : "MISSED", added / 1000.0);
                break;
            case tg_None:
                std::snprintf(result, sizeof result, "%.0f ns added per iteration", added);
                break;
        }
        allMet = allMet && met;
        // The larger spread of the two tells how far to trust the difference.
        const double spread = std::max(reporter.fflSpread(ftxBenchmarkName(path, false)),
                                       reporter.fflSpread(ftxBenchmarkName(path, true)));
        std::printf("%-17s %5d %11.1f %11.1f %6.2f %13.2f %6.1f %7.2f  %-19s %s\n", path.vtxName,
                    path.vinCalls, direct, hooked, ratio, addedPerCall, 100.0 * spread,
                    fflAddedAllocations(path), target, result);
    }
    std::printf("%s\n", allMet ? "every target met" : "some targets missed");
}

int finRunBenchmarks(int argc, char** argv, const char* form) {
    // The defaults first, so that the same flags on the command line win.
    std::vector<char*> arguments;
    arguments.push_back(argv[0]);
    for (const char* flag : ctxDefaultFlags) arguments.push_back(const_cast<char*>(flag));
    for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;

    for (const tstHotPath& path : fstHotPaths()) {
        if (!fboCanRun(path)) continue;
        for (bool hooked : {true, false}) {
            benchmark::RegisterBenchmark(ftxBenchmarkName(path, hooked).c_str(), &fvoTimeHotPath,
                                         &path, hooked)
                ->Unit(benchmark::kNanosecond);
        }
    }
    tclSummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    fvoPrintSummary(reporter, form);
    return 0;
}

}  // namespace

// The only function whose instructions callgrind counts (bench/callgrind.sh); kept out of
// line under a plain name so that the script can name it.
extern "C" __attribute__((noinline)) void fvoCountedRun(const tstHotPath* path,
                                                        const tstRoute* route, long iterations) {
    for (long i = 0; i < iterations; ++i) path->vfnRun(*route, static_cast<unsigned int>(i));
}

namespace {

// "counted NAME ROUTE ITERATIONS CALLS" for each counted run, in order.
int finCountHotPaths(long iterations, std::string_view names) {
    std::vector<const tstHotPath*> chosen;
    if (names.empty()) {
        for (const tstHotPath& path : fstHotPaths()) {
            if (fboCanRun(path)) chosen.push_back(&path);
        }
    }
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        const std::string_view name = names.substr(0, comma);
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
        const tstHotPath* path = fptFindHotPath(name);
        if (path == nullptr) {
            std::fprintf(stderr, "zorv_bench: no hot path \"%.*s\"\n",
                         static_cast<int>(name.size()), name.data());
            return 2;
        }
        if (!fboCanRun(*path)) {
            std::fprintf(stderr, "zorv_bench: this form cannot run \"%.*s\"\n",
                         static_cast<int>(name.size()), name.data());
            return 2;
        }
        chosen.push_back(path);
    }
    for (const tstHotPath* path : chosen) {
        fvoPrepare(*path);
        for (bool hooked : {true, false}) {
            for (long i = 0; i < cinWarmUpIterations; ++i) {
                path->vfnRun(fstRoute(hooked), static_cast<unsigned int>(i));
            }
        }
        fvoFinish(*path);
    }
    for (const tstHotPath* path : chosen) {
        fvoPrepare(*path);
        for (bool hooked : {true, false}) {
            std::printf("counted %s %s %ld %d\n", path->vtxName, hooked ? ctxHooked : ctxDirect,
                        iterations, path->vinCalls);
            std::fflush(stdout);
            fvoCountedRun(path, &fstRoute(hooked), iterations);
        }
        fvoFinish(*path);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    long countIterations = 0;
    std::string countNames;
    tenBenchForm form = cinFormDev;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.substr(0, 8) == "--count=") {
            countIterations = std::atol(argv[i] + 8);
        } else if (argument.substr(0, 8) == "--cases=") {
            countNames = argument.substr(8);
        } else if (argument == "--form=dev" || argument == "--form=release") {
            form = argument == "--form=dev" ? cinFormDev : cinFormRelease;
        } else if (argument.substr(0, 7) == "--form=") {
            std::fprintf(stderr, "zorv_bench: the form is dev or release\n");
            return 2;
        } else if (argument == "--help") {
            // Before the server starts: the benchmark library prints its flags and exits.
            std::printf("%s", ctxUsage);
            benchmark::Initialize(&argc, argv);
        } else {
            rest.push_back(argv[i]);
        }
    }

    std::string error;
    if (!vclBenchServer.fboStart(form, error)) {
        std::fprintf(stderr, "zorv_bench: %s\n", error.c_str());
        vclBenchServer.fvoStop();
        return 1;
    }
    const int status = countIterations > 0
                           ? finCountHotPaths(countIterations, countNames)
                           : finRunBenchmarks(static_cast<int>(rest.size()), rest.data(),
                                              form == cinFormDev ? "development" : "release");
    vclBenchServer.fvoStop();
    return status;
}
