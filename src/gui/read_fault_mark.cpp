#include "read_fault_mark.h"

#include <algorithm>
#include <variant>

#include "form_colours.h"
#include "form_fields.h"
#include "tk_style.h"

namespace zelvoth {
namespace {

// The style of an entry marked with its text selected: the selected text
// stays red too, on the form's background instead of the theme's dark
// selection colour.
constexpr const char* kMarkedStyle = "Unreadable.TEntry";

void select_marked(const tk::Widget& entry) {
    const tk::Style style{entry.interp};
    style.configure(kMarkedStyle, {"-selectforeground", colour::kInvalid, "-selectbackground",
                                   colour::kBackground});
    entry.configure({"-style", kMarkedStyle});
    entry.call({"selection", "range", 0, "end"});
    entry.call({"icursor", "end"});
}

}  // namespace

void ReadFaultMark::add(const tk::Widget& widget, const tk::StringVar& holder) {
    Mark& mark = marks_.emplace_back(
        Mark{widget, widget.cget("-foreground"), widget.cget("-style"), tk::Trace()});
    widget.configure({"-foreground", colour::kInvalid});
    // Traces run newest first, so a live check that colours this entry
    // runs after this one and has the last word.
    const std::string path = widget.path;
    mark.edited = holder.trace_write([this, path] {
        restore(std::find_if(marks_.begin(), marks_.end(),
                             [&path](const Mark& marked) { return marked.widget.path == path; }));
    });
}

void ReadFaultMark::restore(std::list<Mark>::iterator mark) {
    if (mark == marks_.end()) {
        return;
    }
    const tk::Widget widget = mark->widget;
    const std::string foreground = mark->foreground_before;
    const std::string style = mark->style_before;
    // Erased first: the trace that may be running now goes with it.
    marks_.erase(mark);
    widget.configure({"-foreground", foreground, "-style", style});
}

void ReadFaultMark::show(const Toplevel& form, const std::string& widget_name) {
    clear();
    const FormWidget* field = find_form_widget(widget_name);
    if (field == nullptr) {
        return;
    }
    const tk::Widget& widget = form.*field->widget;
    if (const auto* text = std::get_if<tk::StringVar Toplevel::*>(&field->holder)) {
        add(widget, form.**text);
        select_marked(widget);
    }
    widget.interp->call({"focus", widget.path});
    widget.interp->call({"bell", "-displayof", widget.path});
}

void ReadFaultMark::show_unread(const Toplevel& form, const std::vector<std::string>& keys) {
    clear();
    for (const FormField& field : form_fields()) {
        if (std::find(keys.begin(), keys.end(), field.setting.key) == keys.end()) {
            continue;
        }
        for (const FormWidget& widget : field.widgets) {
            if (const auto* text = std::get_if<tk::StringVar Toplevel::*>(&widget.holder)) {
                add(form.*widget.widget, form.**text);
            }
        }
    }
}

void ReadFaultMark::clear() {
    while (!marks_.empty()) {
        restore(marks_.begin());
    }
}

}  // namespace zelvoth
