/*
 * Word owns one reference to a Tcl_Obj: every constructor goes through Word(Tcl_Obj*), which
 * increments the count, and the destructor decrements it, so copies share one object. Text
 * converts both ways between plain UTF-8 and Tcl's form, where NUL is the two bytes C0 80.
 */
#include "tk_word.h"

#include <tcl.h>

namespace zelvoth::tk {
namespace {

// Tcl keeps strings in a modified UTF-8 with no raw NUL byte: NUL is the
// two bytes C0 80. Converting both ways keeps such text intact.
constexpr std::string_view kTclNul = "\xC0\x80";

Tcl_Obj* new_string_obj(std::string_view text) {
    // Text without NUL goes straight to Tcl; otherwise each NUL becomes two bytes, so "a", NUL,
    // "b" becomes "a", C0, 80, "b".
    if (text.find('\0') == std::string_view::npos) {
        return Tcl_NewStringObj(text.data(), static_cast<int>(text.size()));
    }
    std::string encoded;
    encoded.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\0') {
            encoded += kTclNul;
        } else {
            encoded += c;
        }
    }
    return Tcl_NewStringObj(encoded.data(), static_cast<int>(encoded.size()));
}

}  // namespace

Word::Word(Tcl_Obj* obj) : obj_(obj) {
    Tcl_IncrRefCount(obj_);
}

Word::Word(std::string_view text) : Word(new_string_obj(text)) {}
Word::Word(long n) : Word(Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(n))) {}
Word::Word(long long n) : Word(Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(n))) {}
Word::Word(double x) : Word(Tcl_NewDoubleObj(x)) {}

Word Word::list(const std::vector<Word>& items) {
    std::vector<Tcl_Obj*> objs;
    objs.reserve(items.size());
    for (const Word& item : items) {
        objs.push_back(item.obj_);
    }
    // Tcl_NewListObj takes its own references to the elements, so the items may be destroyed
    // afterwards.
    return Word(Tcl_NewListObj(static_cast<int>(objs.size()), objs.data()));
}

Word Word::bytes(std::string_view data) {
    return Word(Tcl_NewByteArrayObj(reinterpret_cast<const unsigned char*>(data.data()),
                                    static_cast<int>(data.size())));
}

Word Word::share(Tcl_Obj* obj) {
    return Word(obj);
}

Word::Word(const Word& other) : Word(other.obj_) {}

Word& Word::operator=(const Word& other) {
    // Incrementing before decrementing keeps self-assignment from freeing the object it is about
    // to keep.
    Tcl_IncrRefCount(other.obj_);
    Tcl_DecrRefCount(obj_);
    obj_ = other.obj_;
    return *this;
}

Word::~Word() {
    Tcl_DecrRefCount(obj_);
}

std::vector<Word> Word::items() const {
    int count = 0;
    Tcl_Obj** elements = nullptr;
    if (Tcl_ListObjGetElements(nullptr, obj_, &count, &elements) != TCL_OK) {
        throw TclError("expected a list but got \"" + text() + "\"");
    }
    std::vector<Word> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Each element gets its own reference, so the returned Words stay valid after the list
        // object changes or dies.
        out.push_back(Word(elements[i]));
    }
    return out;
}

std::optional<double> Word::real() const {
    double value = 0.0;
    if (Tcl_GetDoubleFromObj(nullptr, obj_, &value) != TCL_OK) {
        return std::nullopt;
    }
    return value;
}

std::string Word::text() const {
    int length = 0;
    const char* bytes = Tcl_GetStringFromObj(obj_, &length);
    std::string_view tcl(bytes, static_cast<std::size_t>(length));
    // The loop turns each C0 80 pair back into one NUL and skips the pair's second byte; all other
    // bytes are copied.
    if (tcl.find(kTclNul) == std::string_view::npos) {
        return std::string(tcl);
    }
    std::string out;
    out.reserve(tcl.size());
    for (std::size_t i = 0; i < tcl.size(); ++i) {
        if (tcl.compare(i, kTclNul.size(), kTclNul) == 0) {
            out += '\0';
            ++i;
        } else {
            out += tcl[i];
        }
    }
    return out;
}

}  // namespace zelvoth::tk
