// Report speed: reading the generated program back (the figures behind
// --summary), the summary text and the SVG preview, for the factory program
// and the large one of ten thousand K levels (k_end 1.0, k_step 0.0001).
#include <benchmark/benchmark.h>

#include <string>

#include "large_program.h"
#include "preview_svg.h"
#include "program_figures.h"
#include "summary_text.h"

namespace zelvoth {
namespace {

void summary(benchmark::State& state, const SettingClass& config) {
    for (auto _ : state) {
        std::size_t bytes = 0;
        const ProgramFigures figures = walk_program(
            config, [&](const KLevel& level) { bytes += summary_row(level, config).size(); });
        bytes += summary_totals(figures, config, default_filament_density).size();
        benchmark::DoNotOptimize(bytes);
    }
}

void preview(benchmark::State& state, const SettingClass& config) {
    for (auto _ : state) {
        std::size_t bytes = 0;
        write_preview(config, walk_program(config),
                      [&bytes](std::string_view text) { bytes += text.size(); });
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_FactorySummary(benchmark::State& state) {
    summary(state, SettingClass{});
}
BENCHMARK(BM_FactorySummary)->Unit(benchmark::kMicrosecond);

void BM_FactoryPreview(benchmark::State& state) {
    preview(state, SettingClass{});
}
BENCHMARK(BM_FactoryPreview)->Unit(benchmark::kMicrosecond);

void BM_LargeSummary(benchmark::State& state) {
    summary(state, large_program_config());
}
BENCHMARK(BM_LargeSummary)->Unit(benchmark::kMillisecond);

void BM_LargePreview(benchmark::State& state) {
    preview(state, large_program_config());
}
BENCHMARK(BM_LargePreview)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvoth
