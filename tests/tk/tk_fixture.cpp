/*
 * Shares one Tk interpreter per test process, made on first use with its main window withdrawn;
 * callback failures are stored in a static list that take_reports empties.
 */
#include "tk_fixture.h"

#include <memory>

namespace zelvoth::test {
namespace {

std::vector<std::string>& reports() {
    static std::vector<std::string> collected;
    return collected;
}

}  // namespace

tk::Interp& test_interp() {
    static const std::unique_ptr<tk::Interp> interp = [] {
        auto made = std::make_unique<tk::Interp>();
        made->set_report_hook([](const std::string& report) { reports().push_back(report); });
        made->call({"wm", "withdraw", "."});
        return made;
    }();
    return *interp;
}

std::vector<std::string> take_reports() {
    std::vector<std::string> taken;
    // Swapping empties the stored list in the same step, so each report is returned once.
    taken.swap(reports());
    return taken;
}

std::vector<std::string> item_texts(const tk::Word& list) {
    std::vector<std::string> texts;
    for (const tk::Word& item : list.items()) {
        texts.push_back(item.text());
    }
    return texts;
}

}  // namespace zelvoth::test
