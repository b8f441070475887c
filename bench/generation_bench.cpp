// Generation speed: the factory program, and the large program of ten
// thousand K levels (k_end 1.0, k_step 0.0001: 1,420,404 lines, 58.6 MB)
// into a discarding sink and into a file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "calibration.h"
#include "large_program.h"
#include "print_footprint.h"
#include "safe_file.h"
#include "value_text.h"

namespace zelvoth {
namespace {

// Runs creategcode once per iteration into a sink that only adds up chunk sizes, so the time
// covers generation alone, with nothing stored or written.
void generate_discarding(benchmark::State& state, const SettingClass& config) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        // SetBytesProcessed multiplies bytes by the iteration count, so bytes must hold one
        // program's size, not a total over the runs.
        bytes = 0;
        creategcode(config, [&bytes](std::string_view chunk) { bytes += chunk.size(); });
        // Keeps the sum observable so the compiler cannot drop the sink's work.
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_FactoryProgram(benchmark::State& state) {
    generate_discarding(state, SettingClass{});
}
BENCHMARK(BM_FactoryProgram)->Unit(benchmark::kMicrosecond);

// Unlike the sink benchmarks, build_gcode_program returns the whole program at once, so this times
// building it in memory.
void BM_FactoryProgramInMemory(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(build_gcode_program(SettingClass{}));
    }
}
BENCHMARK(BM_FactoryProgramInMemory)->Unit(benchmark::kMicrosecond);

void BM_LargeProgramDiscarded(benchmark::State& state) {
    generate_discarding(state, large_program_config());
}
BENCHMARK(BM_LargeProgramDiscarded)->Unit(benchmark::kMillisecond);

void BM_LargeProgramToFile(benchmark::State& state) {
    const SettingClass config = large_program_config();
    // The process id in the name keeps benchmark processes running at once from writing the same
    // file.
    const std::string path = "/tmp/zelvoth_bench_" + std::to_string(getpid()) + ".gcode";
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        // A new writer each iteration, so every run writes the file from its start; commit is
        // reached only after creategcode returns.
        SafeFileWriter writer(path);
        creategcode(config, [&](std::string_view chunk) {
            writer.write(chunk);
            bytes += chunk.size();
        });
        writer.commit();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    // Removed once, after all iterations, so the last run's file stays on disk until then.
    std::remove(path.c_str());
}
BENCHMARK(BM_LargeProgramToFile)->Unit(benchmark::kMillisecond);

void BM_FixedText(benchmark::State& state) {
    const int decimals = static_cast<int>(state.range(0));
    std::string out;
    double x = 117.5;
    for (auto _ : state) {
        // clear keeps the string's capacity, so after the first call the loop times formatting
        // rather than string growth.
        out.clear();
        append_fixed_text(out, x, decimals);
        benchmark::DoNotOptimize(out.data());
        // The value moves on each iteration, so no two calls format the same number.
        x += 0.0123;
    }
}
BENCHMARK(BM_FixedText)->Arg(3)->Arg(5);

void BM_ProgramLineCount(benchmark::State& state) {
    const SettingClass config = large_program_config();
    for (auto _ : state) {
        // Counts the large program's lines from its settings, timed apart from the generation
        // benchmarks above.
        benchmark::DoNotOptimize(program_line_count(config));
    }
}
BENCHMARK(BM_ProgramLineCount)->Unit(benchmark::kMicrosecond);

// The bed check of zelvoth-gcode and of Generate, from the program's
// geometry: next to BM_LargeProgramDiscarded, what it adds to a command.
void BM_LargeProgramBedCheck(benchmark::State& state) {
    // The settings are built once, outside the loop, so only the check is timed.
    const SettingClass config = large_program_config();
    for (auto _ : state) {
        benchmark::DoNotOptimize(print_off_bed(config));
    }
}
BENCHMARK(BM_LargeProgramBedCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zelvoth
