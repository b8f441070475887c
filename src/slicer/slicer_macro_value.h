// The values of the slicers' macro language (PrusaSlicer, SuperSlicer,
// OrcaSlicer, Bambu Studio): whole numbers, reals, booleans and texts, as
// their placeholder parser computes with them and writes them; and the
// value nobody can know here, which spreads through every operation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelvoth {

// A temperature of the settings: written as the settings' own placeholder
// ({hotend}, {bed}) wherever the slicer would write the value itself, so
// the form's value follows.
enum class MacroHeater { none, hotend, bed };

class MacroValue {
public:
    enum class Type { integer, real, boolean, text, unknown };

    static MacroValue integer(std::int64_t n);
    static MacroValue real(double x);
    static MacroValue boolean(bool b);
    static MacroValue text(std::string s);
    // `why` names what is not known, as the template wrote it: "[layer_z]".
    static MacroValue unknown(std::string why);

    Type type() const { return type_; }
    bool known() const { return type_ != Type::unknown; }
    bool is_number() const { return type_ == Type::integer || type_ == Type::real; }
    std::int64_t as_integer() const { return integer_; }
    double as_real() const {
        return type_ == Type::integer ? static_cast<double>(integer_) : real_;
    }
    bool as_boolean() const { return boolean_; }
    // The value as an item number: a whole number from 0 to 2^53, or none
    // for anything else (a fraction, a negative, a text, an enormous real).
    std::optional<std::size_t> as_index() const;
    // The text of a text value, or why an unknown value is not known.
    const std::string& as_text() const { return text_; }

    MacroHeater heater() const { return heater_; }
    MacroValue with_heater(MacroHeater heater) const;

    // As the slicer writes the value into the G-code: whole numbers in
    // digits, reals as printf's "%g", booleans as "true" and "false".
    std::string output() const;

private:
    Type type_ = Type::unknown;
    std::int64_t integer_ = 0;
    double real_ = 0.0;
    bool boolean_ = false;
    std::string text_;
    MacroHeater heater_ = MacroHeater::none;
};

// A real as printf's "%g" writes it, whatever the C locale: six significant
// digits, exponent form below 1e-4 and from 1e6 on.
std::string macro_real_text(double x);

// The operators, each giving an unknown value when an operand is unknown
// or the operation has no value (a text in arithmetic, a division by zero),
// as the slicer refuses such a template. Whole numbers stay whole where
// both operands are: 7 / 2 is 3 and -7 % 3 is -1, as in C.
MacroValue macro_add(const MacroValue& a, const MacroValue& b);  // texts join
MacroValue macro_subtract(const MacroValue& a, const MacroValue& b);
MacroValue macro_multiply(const MacroValue& a, const MacroValue& b);
MacroValue macro_divide(const MacroValue& a, const MacroValue& b);
MacroValue macro_modulo(const MacroValue& a, const MacroValue& b);
MacroValue macro_negate(const MacroValue& a);

// "==", "!=", "<", ">", "<=", ">=": numbers by value, texts by their bytes,
// booleans with booleans; anything else gives an unknown value.
MacroValue macro_compare(std::string_view op, const MacroValue& a, const MacroValue& b);

// A condition's truth: a boolean's own, a number's being other than 0; a
// text or an unknown value gives an unknown value.
MacroValue macro_truth(const MacroValue& a);

// "and" and "or" on truths: a known false (true) decides "and" ("or") even
// when the other side is unknown.
MacroValue macro_and(const MacroValue& a, const MacroValue& b);
MacroValue macro_or(const MacroValue& a, const MacroValue& b);

}  // namespace zelvoth
