/*
 * One writer streams the text, then commit() replaces the target.
 */
#include "safe_file.h"

namespace zelvoth {

void write_file_safely(const std::string& path, std::string_view text) {
    SafeFileWriter writer(path);
    writer.write(text);
    writer.commit();
}

}  // namespace zelvoth
