// Memory of the window's Generate command on the large program (k_end 1.0,
// k_step 0.0001: 1,420,404 lines, 58.6 MB): the command builds the whole
// program in memory before the save dialog, then writes it. Reported as
// counters, in MB (10^6 bytes):
//   file_MB       the size of the written file;
//   heap_peak_MB  the most heap the command held at once, above what was
//                 held before it (every operator new of this program is
//                 counted);
//   rss_peak_MB   the peak resident size of a child process that runs the
//                 command once, and rss_start_MB its size at the start.
// The budget is the file's size plus 25 MB.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include "gcode_file.h"
#include "large_program.h"

namespace {

std::atomic<long long> heap_held{0};
std::atomic<long long> heap_peak{0};

void* counted_alloc(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    const long long held = heap_held += static_cast<long long>(malloc_usable_size(p));
    long long peak = heap_peak.load();
    while (held > peak && !heap_peak.compare_exchange_weak(peak, held)) {
    }
    return p;
}

void counted_free(void* p) noexcept {
    if (p != nullptr) {
        heap_held -= static_cast<long long>(malloc_usable_size(p));
        std::free(p);
    }
}

}  // namespace

void* operator new(std::size_t size) {
    return counted_alloc(size);
}
void* operator new[](std::size_t size) {
    return counted_alloc(size);
}
void operator delete(void* p) noexcept {
    counted_free(p);
}
void operator delete[](void* p) noexcept {
    counted_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    counted_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    counted_free(p);
}

namespace zelvoth {
namespace {

constexpr double mega = 1e6;

std::string output_path() {
    return "/tmp/zelvoth_window_memory_" + std::to_string(getpid()) + ".gcode";
}

// What the Generate button runs once the form is read, with the save
// dialog answering `path`.
void generate(const std::string& path) {
    generate_gcode_file(
        large_program_config(),
        [&path](const std::string&) { return std::optional<std::string>(path); },
        ProgramStaging::in_memory);
}

double resident_mb() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / mega;
}

long long file_size(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    return static_cast<long long>(file.tellg());
}

void BM_WindowGenerateHeap(benchmark::State& state) {
    const std::string path = output_path();
    long long peak = 0;
    for (auto _ : state) {
        const long long before = heap_held.load();
        heap_peak = before;
        generate(path);
        peak = heap_peak.load() - before;
    }
    state.counters["file_MB"] = static_cast<double>(file_size(path)) / mega;
    state.counters["heap_peak_MB"] = static_cast<double>(peak) / mega;
    std::remove(path.c_str());
}
BENCHMARK(BM_WindowGenerateHeap)->Unit(benchmark::kMillisecond);

// In a child of its own, so that the peak is this command's alone.
void BM_WindowGenerateRss(benchmark::State& state) {
    const std::string path = output_path();
    double start = 0.0;
    for (auto _ : state) {
        malloc_trim(0);  // what earlier runs freed need not stay resident
        start = resident_mb();
        const pid_t child = fork();
        if (child == 0) {
            generate(path);
            std::_Exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the command failed in the child");
        }
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["file_MB"] = static_cast<double>(file_size(path)) / mega;
    state.counters["rss_start_MB"] = start;
    state.counters["rss_peak_MB"] = static_cast<double>(usage.ru_maxrss) * 1024 / mega;
    std::remove(path.c_str());
}
BENCHMARK(BM_WindowGenerateRss)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace zelvoth
