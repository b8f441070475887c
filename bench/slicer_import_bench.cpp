// The import from a 200 MB sliced G-code file with its settings block in
// the header at its start, as Bambu Studio writes it: only the file's two
// ends are read, so the time does not grow with the moves between them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "settings.h"
#include "slicer_import.h"

namespace zelvoth {
namespace {

// The file, written once into the temporary folder and removed at exit: a
// header with the settings block, then moves up to 200 MB, real bytes on
// the disk.
struct BambuFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / "zelvoth_bench_bambu.gcode";

    BambuFile() {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "; HEADER_BLOCK_START\n; BambuStudio 01.09.00.70\n; HEADER_BLOCK_END\n\n"
               "; CONFIG_BLOCK_START\n";
        for (int i = 0; i < 600; ++i) {
            out << "; unused_key_" << i << " = a value the import does not look for\n";
        }
        out << "; printable_area = 0x0,256x0,256x256,0x256\n; printable_height = 250\n"
               "; nozzle_temperature_initial_layer = 220\n; layer_height = 0.2\n"
               "; gcode_flavor = marlin\n; CONFIG_BLOCK_END\n\n; EXECUTABLE_BLOCK_START\n";
        const std::string move = "G1 X123.456 Y78.901 E0.04567\n";
        std::string chunk;
        while (chunk.size() < (std::size_t{1} << 20)) {
            chunk += move;
        }
        for (int i = 0; i < 200; ++i) {
            out << chunk;
        }
        out << "; EXECUTABLE_BLOCK_END\n";
    }
    ~BambuFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

const std::string& bambu_file() {
    static const BambuFile file;
    static const std::string path = file.path.string();
    return path;
}

void BM_ImportBambu200MB(benchmark::State& state) {
    const std::string& path = bambu_file();
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    for (auto _ : state) {
        const SlicerImport imported = import_slicer_file(SettingClass(), path);
        benchmark::DoNotOptimize(imported.rows.size());
    }
}
BENCHMARK(BM_ImportBambu200MB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvoth
