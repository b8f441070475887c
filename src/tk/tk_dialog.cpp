#include "tk_dialog.h"

namespace zelvoth::tk {

std::string ask_save_file(const Interp& interp, const SaveFileOptions& options) {
    Words filetypes;
    for (const auto& [label, pattern] : options.filetypes) {
        filetypes.push_back(Word::list({label, pattern}));
    }
    Words words{"tk_getSaveFile"};
    if (!options.parent.empty()) {
        words.insert(words.end(), {"-parent", options.parent});
    }
    words.insert(words.end(),
                 {"-title", options.title, "-filetypes", Word::list(filetypes), "-defaultextension",
                  options.defaultextension, "-initialfile", options.initialfile});
    return interp.call(words);
}

}  // namespace zelvoth::tk
