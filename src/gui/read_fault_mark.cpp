#include "read_fault_mark.h"

#include <variant>

#include "form_colours.h"
#include "form_fields.h"
#include "tk_style.h"

namespace zelvoth {
namespace {

// The style of a marked entry: its selected text stays red too, on the
// form's background instead of the theme's dark selection colour.
constexpr const char* kMarkedStyle = "Unreadable.TEntry";

void mark(const tk::Widget& entry) {
    const tk::Style style{entry.interp};
    style.configure(kMarkedStyle, {"-selectforeground", colour::kInvalid, "-selectbackground",
                                   colour::kBackground});
    entry.configure({"-foreground", colour::kInvalid, "-style", kMarkedStyle});
    entry.call({"selection", "range", 0, "end"});
    entry.call({"icursor", "end"});
}

}  // namespace

void ReadFaultMark::show(const Toplevel& form, const std::string& widget_name) {
    clear();
    const FormWidget* field = find_form_widget(widget_name);
    if (field == nullptr) {
        return;
    }
    const tk::Widget& widget = form.*field->widget;
    if (const auto* text = std::get_if<tk::StringVar Toplevel::*>(&field->holder)) {
        foreground_before_ = widget.cget("-foreground");
        style_before_ = widget.cget("-style");
        mark(widget);
        marked_ = widget;
        // Traces run newest first, so a live check that colours this entry
        // runs after this one and has the last word.
        edited_ = (form.**text).trace_write([this] { clear(); });
    }
    widget.interp->call({"focus", widget.path});
    widget.interp->call({"bell", "-displayof", widget.path});
}

void ReadFaultMark::clear() {
    if (!marked_) {
        return;
    }
    const tk::Widget entry = *marked_;
    marked_.reset();
    edited_ = tk::Trace();
    entry.configure({"-foreground", foreground_before_, "-style", style_before_});
}

}  // namespace zelvoth
