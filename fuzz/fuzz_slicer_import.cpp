// Fuzzes the import of a slicer's file: any text must either be refused
// with SlicerFileError or give settings that keep every setting's rule and
// write an ASCII settings file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "setting_rules.h"
#include "settings_file.h"
#include "slicer_import.h"

namespace {

using namespace zelvoth;

void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SlicerValues values;
    try {
        values = slicer_values_from(text, text, true, "fuzz input");
    } catch (const SlicerFileError&) {
        return 0;
    }
    const SlicerImport imported = import_slicer_values(SettingClass(), values);
    for (const SettingFault& fault : setting_faults(imported.result)) {
        fail("the import gives a setting that breaks its rule",
             fault_text(fault, key_words(imported.result)));
    }
    const std::string written = config_text(imported.result);
    for (const char c : written) {
        if (static_cast<unsigned char>(c) > 0x7F) {
            fail("the imported settings write a file that is not ASCII", written);
        }
    }
    return 0;
}
