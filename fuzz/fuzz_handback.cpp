// Fuzzes the writing of K into each kind of file: any text must either be
// refused with KHandbackError or give a change, and planning the same K
// again on the changed text must change nothing more.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "filament_ini_k.h"
#include "filament_json_k.h"
#include "klipper_config_k.h"
#include "rrf_config_k.h"

namespace {

using namespace zelvoth;

// A folder that does not exist: an include is never read from the disk.
const std::string folder = "/nonexistent-zelvoth-fuzz/";

template <typename Plan>
void check_settles(const char* kind, const std::string& text, Plan&& plan) {
    std::string after;
    try {
        after = plan(text);
    } catch (const KHandbackError&) {
        return;
    }
    std::string again;
    try {
        again = plan(after);
    } catch (const KHandbackError& e) {
        std::fprintf(stderr, "%s: the changed text is refused: %s\n", kind, e.what());
        std::abort();
    }
    if (again != after) {
        std::fprintf(stderr, "%s: a second change differs from the first\n", kind);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path_cfg = folder + "printer.cfg";
    check_settles("Klipper", text, [&](const std::string& t) {
        const std::vector<FileChange> changes = klipper_k_changes(path_cfg, t, "0.045");
        for (const FileChange& change : changes) {
            if (change.path == path_cfg) {
                return change.after;
            }
        }
        return t;
    });
    check_settles("ini", text, [&](const std::string& t) {
        return filament_ini_k_change(folder + "PLA.ini", t, "M900 K0.045").after;
    });
    check_settles("json", text, [&](const std::string& t) {
        return filament_json_k_change(folder + "PLA.json", t, "0.045").after;
    });
    check_settles("RepRapFirmware", text, [&](const std::string& t) {
        return rrf_config_k_change(folder + "config.g", t, "M572 D0 S0.045").after;
    });
    return 0;
}
