/*
 * Evaluates one macro expression by recursive descent, reading and computing in the same pass:
 * each precedence level of Parser calls the next tighter one, and every step returns a MacroValue
 * that may be unknown and carry its reason. Variables come from a MacroScope through
 * macro_variable_item, and operators go to the macro_ arithmetic of the value header. The first
 * failure is stored and the cursor jumped to the end, so every caller unwinds and whole() reports
 * that reason. A regex comparison is screened by costly_pattern, rewritten by ecmascript_pattern
 * and run with std::regex.
 */
#include "slicer_macro_expression.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "ascii_text.h"
#include "value_text.h"

namespace zelvoth {

// ASCII letters and "_" only; digits may follow but not lead, so "2x" reads as the number 2
// followed by unread text.
bool is_name_start(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool is_name_char(char c) {
    return is_name_start(c) || is_ascii_digit(c);
}

namespace {

// A slicer's regular expression (Boost's Perl syntax, where "." matches a
// line feed too) in ECMAScript's syntax.
std::string ecmascript_pattern(std::string_view pattern) {
    // Each escape pair is copied untouched, so "\." stays a literal dot; only a bare "." outside a
    // bracket class becomes "[\s\S]". Example: ".*NAME.*" becomes "[\s\S]*NAME[\s\S]*".
    std::string out;
    bool in_class = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            out += c;
            out += pattern[++i];
        } else if (c == '.' && !in_class) {
            out += "[\\s\\S]";
        } else {
            // A "[" opens a class and "]" closes it; escaped brackets never reach here, having
            // been copied as a pair above.
            in_class = c == '[' ? true : c == ']' ? false : in_class;
            out += c;
        }
    }
    return out;
}

// The library's matcher backtracks, in time growing as the text's length
// to the power of the pattern's repeats of a range ("*", "+", "{2,}",
// "{0,50}"), and recurses once per character; so the text has a bound, a
// pattern at most two such repeats, and no repeated group, which covers the
// slicers' own ".*NAME.*". The library reads a back-reference's number or a
// count in a long, which a long enough run of digits overflows; a count
// above 999 or any back-reference (which the slicers' patterns do not use)
// is refused before the library sees it.
constexpr std::size_t longest_matched_text = 1024;
constexpr int most_range_repeats = 2;
constexpr std::size_t longest_count_digits = 3;

// Why the import does not match `pattern` ("" when it does).
std::string costly_pattern(std::string_view pattern) {
    // The pattern is scanned raw, before ecmascript_pattern, which adds no repeats. Characters
    // inside a bracket class are skipped, so "[*+]" counts nothing.
    int repeats = 0;
    bool in_class = false;
    bool in_count = false;
    std::size_t count_digits = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c == '\\') {
            // Backslash then digit is a back-reference such as "\1"; any other escape pair is
            // skipped whole, so "\*" is no repeat.
            if (is_ascii_digit(next)) {
                return "a back-reference";
            }
            ++i;
        } else if (in_class) {
            in_class = c != ']';
        } else if (in_count) {
            // The run of digits restarts at each non-digit, so "{100,999}" passes as two runs of
            // three while "{1000}" fails at its fourth digit.
            count_digits = is_ascii_digit(c) ? count_digits + 1 : 0;
            if (count_digits > longest_count_digits) {
                return "a count above 999";
            }
            // A comma makes the count a range: "{2,}" and "{0,50}" count once each, while an exact
            // "{3}" does not count.
            repeats += c == ',' ? 1 : 0;
            in_count = c != '}';
        } else if (c == '[') {
            in_class = true;
        } else if (c == '{') {
            in_count = true;
        } else if (c == ')' && (next == '*' || next == '+' || next == '?' || next == '{')) {
            return "a repeated group";
        } else if (c == '*' || c == '+') {
            ++repeats;
        }
    }
    // Example: ".*a.*" has two repeats and passes; "a*b*c*" has three and is refused here. A "?"
    // is never counted.
    return repeats > most_range_repeats ? "more than two repeats of a range" : "";
}

// How deeply parentheses, indices and prefixes may nest.
constexpr int deepest_nesting = 100;

MacroValue whole_match(const MacroValue& subject, const std::string& pattern, bool negate) {
    // An unknown subject passes through with its own reason. The checks then run in order: text
    // length, pattern cost, compilation, each failing one giving an unknown that names the
    // pattern.
    if (!subject.known()) {
        return subject;
    }
    if (subject.output().size() > longest_matched_text) {
        return MacroValue::unknown("a text of more than " + std::to_string(longest_matched_text) +
                                   " characters matched against /" + pattern + "/");
    }
    if (const std::string why = costly_pattern(pattern); !why.empty()) {
        return MacroValue::unknown("/" + pattern + "/, " + why);
    }
    try {
        const std::regex re(ecmascript_pattern(pattern));
        // std::regex_match succeeds only on the whole text; comparing with negate turns the result
        // over for !~.
        return MacroValue::boolean(std::regex_match(subject.output(), re) != negate);
    } catch (const std::regex_error&) {
        return MacroValue::unknown("/" + pattern + "/, which is no regular expression");
    }
}

// "digits" and "zdigits": the number with `decimals` places (rounded half
// away from zero when none), padded to `width` with spaces before it or
// zeros after its sign.
MacroValue padded_digits(const MacroValue& value, const MacroValue& width,
                         const std::optional<MacroValue>& decimals, bool zeros) {
    // Checks value, width and then decimals when given, returning the first unknown unchanged or
    // refusing the first non-number.
    for (const MacroValue* v : {&value, &width, decimals ? &*decimals : nullptr}) {
        if (v && !v->known()) {
            return *v;
        }
        if (v && !v->is_number()) {
            return MacroValue::unknown("\"" + v->output() + "\" in digits(), not a number");
        }
    }
    const double asked = decimals ? decimals->as_real() : 0.0;
    // Decimals are truncated and held to 0..50: 2.7 gives 2 places, a negative or zero count none.
    const int places = asked > 0 ? static_cast<int>(std::min(asked, 50.0)) : 0;
    // A width at or below 0, or of 1000 or more, becomes 0, which never pads.
    const std::size_t wide = width.as_real() > 0 && width.as_real() < 1000
                                 ? static_cast<std::size_t>(width.as_real())
                                 : 0;
    // With no places the value is rounded first, so 2.5 prints "3" and -2.5 prints "-3".
    std::string digits = places > 0 ? fixed_text(value.as_real(), places)
                                    : fixed_text(std::round(value.as_real()), 0);
    if (digits.size() >= wide) {
        return MacroValue::text(digits);
    }
    const std::size_t pad = wide - digits.size();
    if (!zeros) {
        return MacroValue::text(std::string(pad, ' ') + digits);
    }
    // Zeros go after a leading minus: -5 at width 4 gives "-005", where spaces would give "  -5".
    const std::size_t sign = digits.front() == '-' ? 1 : 0;
    return MacroValue::text(digits.insert(sign, pad, '0'));
}

// Holds a view of the expression and a reference to the scope, so both must outlive it;
// evaluate_macro makes one per expression and calls whole() once.
class Parser {
public:
    Parser(std::string_view text, const MacroScope& scope) : text_(text), scope_(scope) {}

    MacroValue whole() {
        // The failure check comes before the trailing-text check, so the first recorded reason
        // wins over "does not read".
        MacroValue value = ternary();
        skip_space();
        if (!failure_.empty()) {
            return MacroValue::unknown(failure_);
        }
        if (at_ < text_.size()) {
            return MacroValue::unknown("\"" + std::string(text_.substr(at_)) + "\" does not read");
        }
        return value;
    }

private:
    void skip_space() {
        while (at_ < text_.size() && is_ascii_space(text_[at_])) {
            ++at_;
        }
    }

    // Spaces before the token are skipped even when it does not match, so a failed take still
    // moves the cursor past them.
    bool take(std::string_view token) {
        skip_space();
        if (text_.substr(at_, token.size()) != token) {
            return false;
        }
        // A word ends where a name would.
        if (is_name_char(token.back()) && at_ + token.size() < text_.size() &&
            is_name_char(text_[at_ + token.size()])) {
            // Example: take("or") refuses the start of "order", which primary then reads as a
            // name.
            return false;
        }
        at_ += token.size();
        return true;
    }

    // Records the missing token only if nothing failed before, and leaves the cursor where it is;
    // whole() then reports the stored reason.
    void expect(std::string_view token) {
        if (!take(token) && failure_.empty()) {
            failure_ = "\"" + std::string(token) + "\" missing at \"" +
                       std::string(text_.substr(at_)) + "\"";
        }
    }

    // Jumping the cursor to the end makes every pending take fail, so all callers unwind without
    // reading more; the value returned carries the first reason, which may be an earlier one.
    MacroValue fail(std::string why) {
        if (failure_.empty()) {
            failure_ = std::move(why);
        }
        at_ = text_.size();
        return MacroValue::unknown(failure_);
    }

    // `parse` one level deeper, refused past deepest_nesting.
    template <typename Parse>
    MacroValue nested(Parse parse) {
        // Every recursion passes through ternary or unary (parentheses, indices and arguments call
        // ternary; prefixes call unary), so this one counter bounds the stack's depth. Each
        // parenthesis costs two levels, so about fifty nested ones reach the limit.
        if (depth_ >= deepest_nesting) {
            return fail("more than " + std::to_string(deepest_nesting) + " levels of nesting");
        }
        ++depth_;
        MacroValue value = parse();
        --depth_;
        return value;
    }

    MacroValue ternary() {
        return nested([this] { return ternary_here(); });
    }

    MacroValue ternary_here() {
        MacroValue condition = logical_or();
        if (!take("?")) {
            return condition;
        }
        // Both branches are read, and so evaluated, whatever the condition, since reading is what
        // moves the cursor past them; an unknown in the branch not chosen does not affect the
        // result. The branches call ternary, so "a ? b : c ? d : e" groups to the right.
        const MacroValue yes = ternary();
        expect(":");
        const MacroValue no = ternary();
        // An unknown condition returns its own reason, even when both branches are equal.
        const MacroValue truth = macro_truth(condition);
        if (!truth.known()) {
            return truth;
        }
        return truth.as_boolean() ? yes : no;
    }

    MacroValue logical_or() {
        MacroValue value = logical_and();
        // Both spellings bind alike and chain to the left; the right operand is always read,
        // whatever the left one's value.
        while (take("||") || take("or")) {
            value = macro_or(value, logical_and());
        }
        return value;
    }

    MacroValue logical_and() {
        MacroValue value = comparison();
        while (take("&&") || take("and")) {
            value = macro_and(value, comparison());
        }
        return value;
    }

    MacroValue comparison() {
        MacroValue value = additive();
        // The regex operators are tried before the list below, so "!~" is never taken as the start
        // of "!=".
        if (take("=~")) {
            return whole_match(value, regex(), false);
        }
        if (take("!~")) {
            return whole_match(value, regex(), true);
        }
        // Two-character operators come before "<" and ">" so "<=" is not read as "<" then "=";
        // "<>" is passed on as "!=". Only one comparison is taken, so "a < b < c" leaves "< c"
        // unread and whole() reports it.
        for (const std::string_view op : {"==", "!=", "<>", "<=", ">=", "<", ">"}) {
            if (take(op)) {
                return macro_compare(op == "<>" ? "!=" : op, value, additive());
            }
        }
        return value;
    }

    // A pattern runs to the next slash; "\/" puts a slash in it with the backslash dropped, and
    // any other escape keeps its backslash for the regex library.
    std::string regex() {
        skip_space();
        if (at_ >= text_.size() || text_[at_] != '/') {
            fail("a regular expression in slashes expected after =~");
            // The empty pattern still reaches whole_match, but failure_ is now set, so whole()
            // discards what it makes.
            return "";
        }
        std::string pattern;
        for (++at_; at_ < text_.size() && text_[at_] != '/'; ++at_) {
            if (text_[at_] == '\\' && at_ + 1 < text_.size() && text_[at_ + 1] == '/') {
                ++at_;
            }
            pattern += text_[at_];
        }
        if (at_ >= text_.size()) {
            fail("the regular expression /" + pattern + " has no closing slash");
            return "";
        }
        ++at_;
        return pattern;
    }

    // Left to right: "10 - 3 - 2" is 5.
    MacroValue additive() {
        MacroValue value = multiplicative();
        while (true) {
            if (take("+")) {
                value = macro_add(value, multiplicative());
            } else if (take("-")) {
                value = macro_subtract(value, multiplicative());
            } else {
                return value;
            }
        }
    }

    // A "/" here is division; a slash only opens a pattern when regex() reads it after "=~" or
    // "!~".
    MacroValue multiplicative() {
        MacroValue value = unary();
        while (true) {
            if (take("*")) {
                value = macro_multiply(value, unary());
            } else if (take("/")) {
                value = macro_divide(value, unary());
            } else if (take("%")) {
                value = macro_modulo(value, unary());
            } else {
                return value;
            }
        }
    }

    MacroValue unary() {
        return nested([this] { return unary_here(); });
    }

    MacroValue unary_here() {
        if (take("-")) {
            const MacroValue value = unary();
            // A real is negated directly and every other kind goes to macro_negate. A second "-"
            // recurses, so "--3" is 3.
            return value.type() == MacroValue::Type::real ? MacroValue::real(-value.as_real())
                                                          : macro_negate(value);
        }
        if (take("+")) {
            // A "+" prefix is read as 0 plus the operand.
            return macro_add(MacroValue::integer(0), unary());
        }
        skip_space();
        const std::string_view two = text_.substr(at_, 2);
        // A "!" is a prefix unless it begins "!=" or "!~"; those cannot start a value, so primary
        // then refuses them as unreadable text.
        const bool bang = two.substr(0, 1) == "!" && two != "!=" && two != "!~";
        if (bang || take("not")) {
            // take already consumed "not", while "!" was only looked at, so it is skipped here.
            at_ += bang ? 1 : 0;
            const MacroValue truth = macro_truth(unary());
            return truth.known() ? MacroValue::boolean(!truth.as_boolean()) : truth;
        }
        return primary();
    }

    MacroValue primary() {
        skip_space();
        if (at_ >= text_.size()) {
            return fail("the expression ends too soon");
        }
        const char c = text_[at_];
        if (c == '(') {
            ++at_;
            MacroValue value = ternary();
            expect(")");
            return value;
        }
        if (c == '"') {
            // A text runs to the next double quote with no escapes, so it cannot hold a quote
            // itself.
            const std::size_t end = text_.find('"', at_ + 1);
            if (end == std::string_view::npos) {
                return fail("a text has no closing quote");
            }
            MacroValue value = MacroValue::text(std::string(text_.substr(at_ + 1, end - at_ - 1)));
            at_ = end + 1;
            return value;
        }
        // A leading "." starts a number too, so ".5" goes to number().
        if (is_ascii_digit(c) || c == '.') {
            return number();
        }
        if (!is_name_start(c)) {
            return fail("\"" + std::string(text_.substr(at_)) + "\" does not read");
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && is_name_char(text_[at_])) {
            ++at_;
        }
        const std::string_view name = text_.substr(start, at_ - start);
        // true and false are words here, never variables of those names.
        if (name == "true" || name == "false") {
            return MacroValue::boolean(name == "true");
        }
        // A name followed by "(" calls a function, even with spaces between, since take skips
        // them.
        if (take("(")) {
            return function(name);
        }
        std::optional<std::size_t> index;
        if (take("[")) {
            const MacroValue i = ternary();
            expect("]");
            if (!i.known()) {
                return i;
            }
            // The index must be a number with no fraction, such as 1 or 1.0; "1.5" or anything
            // that is not a number fails the whole expression rather than giving an unknown.
            if (!i.is_number() || i.as_real() != std::floor(i.as_real())) {
                return fail("the index of " + std::string(name) + " is \"" + i.output() +
                            "\", not a whole number");
            }
            index = i.as_index().value_or(std::numeric_limits<std::size_t>::max());
        }
        // The written text spans the name and its index, so messages read like "temperature[1]".
        return macro_variable_item(scope_, name, index, text_.substr(start, at_ - start));
    }

    MacroValue number() {
        std::size_t end = at_;
        bool whole = true;
        // Digits and dots are gathered together; any dot makes the number a real.
        while (end < text_.size() && (is_ascii_digit(text_[end]) || text_[end] == '.')) {
            whole = whole && text_[end] != '.';
            ++end;
        }
        // An exponent is taken only with a digit after "e" and its sign; otherwise the "e" stays
        // unread, so "2e" ends in unread text.
        if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
            std::size_t exponent = end + 1;
            if (exponent < text_.size() && (text_[exponent] == '-' || text_[exponent] == '+')) {
                ++exponent;
            }
            if (exponent < text_.size() && is_ascii_digit(text_[exponent])) {
                whole = false;
                end = exponent;
                while (end < text_.size() && is_ascii_digit(text_[end])) {
                    ++end;
                }
            }
        }
        const std::string_view digits = text_.substr(at_, end - at_);
        at_ = end;
        // A whole number that read_integer refuses falls back to read_real.
        if (whole) {
            if (const auto n = read_integer(digits)) {
                return MacroValue::integer(*n);
            }
        }
        if (const auto x = read_real(digits)) {
            return MacroValue::real(*x);
        }
        return fail("\"" + std::string(digits) + "\" is no number");
    }

    // is_nil(name) or is_nil(name[index]): whether the file leaves the
    // item unset ("nil", as PrusaSlicer writes a filament's own value that
    // does not override the printer's).
    MacroValue is_nil() {
        skip_space();
        const std::size_t start = at_;
        while (at_ < text_.size() && is_name_char(text_[at_])) {
            ++at_;
        }
        const std::string_view name = text_.substr(start, at_ - start);
        // Without an index the first item is tested, as macro_variable_item does.
        std::optional<std::size_t> index = 0;
        if (take("[")) {
            const MacroValue i = ternary();
            expect("]");
            if (!i.known()) {
                return i;
            }
            // A negative or oversized index gives no index and so an unknown result.
            index = i.as_index();
        }
        expect(")");
        const MacroVariable* variable = scope_.find(name);
        if (!variable || !index || *index >= variable->texts.size()) {
            return MacroValue::unknown("is_nil(" + std::string(name) + ")");
        }
        // The raw text is compared because item_value turns "nil" into an unknown item, which the
        // value alone could not tell from other unknowns.
        return MacroValue::boolean(variable->texts[*index] == "nil");
    }

    std::vector<MacroValue> arguments() {
        std::vector<MacroValue> args;
        // An empty call "f()" has no arguments; otherwise arguments are full ternaries separated
        // by commas.
        if (take(")")) {
            return args;
        }
        do {
            args.push_back(ternary());
        } while (take(","));
        expect(")");
        return args;
    }

    MacroValue function(std::string_view name) {
        // start lies just past "(", so the message below quotes the arguments as written.
        const std::size_t start = at_;
        // Handled before the arguments are evaluated, because its argument is a variable's name
        // whose raw texts it needs, not a value.
        if (name == "is_nil") {
            return is_nil();
        }
        const std::vector<MacroValue> args = arguments();
        // The first unknown argument is returned with its own reason.
        for (const MacroValue& arg : args) {
            if (!arg.known()) {
                return arg;
            }
        }
        const auto count_is = [&](std::size_t low, std::size_t high) {
            return args.size() >= low && args.size() <= high;
        };
        if ((name == "min" || name == "max") && count_is(2, 2)) {
            const MacroValue less = macro_compare("<", args[0], args[1]);
            if (!less.known()) {
                return less;
            }
            // For min a true "<" picks the first, for max a false one does; equal values give the
            // second for min and the first for max. Example: max(3, 5) has 3 < 5 true, so it picks
            // 5.
            const MacroValue& pick = (less.as_boolean() == (name == "min")) ? args[0] : args[1];
            // An integer stays an integer; any other kind comes back as a real.
            return pick.type() == MacroValue::Type::integer ? MacroValue::integer(pick.as_integer())
                                                            : MacroValue::real(pick.as_real());
        }
        if ((name == "int" || name == "round") && count_is(1, 1) && args[0].is_number()) {
            const double x = args[0].as_real();
            // int truncates toward zero and round goes half away from zero: int(-2.7) is -2,
            // round(2.5) is 3.
            const double whole = name == "int" ? std::trunc(x) : std::round(x);
            // At 9e18 or beyond the whole number is not converted and the call falls through to
            // the failure below, as int or round on a non-number does.
            if (std::fabs(whole) < 9e18) {
                return MacroValue::integer(static_cast<std::int64_t>(whole));
            }
        }
        // Any other count of arguments, or any other name, reaches the failure below.
        if ((name == "digits" || name == "zdigits") && count_is(2, 3)) {
            return padded_digits(
                args[0], args[1],
                args.size() == 3 ? std::optional<MacroValue>(args[2]) : std::nullopt,
                name == "zdigits");
        }
        return fail(std::string(name) + "(" + std::string(text_.substr(start, at_ - start)) +
                    " is no function this import works out");
    }

    std::string_view text_;
    const MacroScope& scope_;
    // at_ is the cursor into text_, depth_ counts the levels nested() has entered, and failure_
    // keeps only the first reason.
    std::size_t at_ = 0;
    int depth_ = 0;
    std::string failure_;
};

}  // namespace

// No such variable gives an unknown named as written; no index means item 0.
MacroValue macro_variable_item(const MacroScope& scope, std::string_view name,
                               std::optional<std::size_t> index, std::string_view written) {
    const MacroVariable* variable = scope.find(name);
    if (!variable) {
        return MacroValue::unknown(std::string(written));
    }
    const std::size_t i = index.value_or(0);
    // Example: "temperature[2]" on a variable with two items gives an unknown ending ", beyond the
    // 2 items the file holds".
    if (i >= variable->items.size()) {
        return MacroValue::unknown(std::string(written) + ", beyond the " +
                                   std::to_string(variable->items.size()) +
                                   " items the file holds");
    }
    return variable->items[i];
}

// Each call builds a fresh parser, so no state carries between expressions.
MacroValue evaluate_macro(std::string_view expression, const MacroScope& scope) {
    return Parser(expression, scope).whole();
}

}  // namespace zelvoth
