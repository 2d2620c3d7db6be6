/*
 * Reads and writes calculation fields through Windows. Each read converts the field's text with a
 * rule from numbers.h, and each write stores a number's text form. ReadWith keeps the text it read
 * so that any Failure from the conversion is tagged with the field and that text before it
 * propagates.
 */
#include "calc/fields.h"

#include "calc/failure.h"
#include "calc/numbers.h"

namespace calc {

namespace {

template <typename Convert>
double ReadWith(Windows& windows, FieldRef field, Convert convert) {
    std::string text = windows.ReadText(field);
    try {
        return convert(text);
    } catch (Failure& failure) {
        failure.setSource(field, std::move(text));
        // A bare throw rethrows the same object, so its derived type and message are kept along
        // with the added source.
        throw;
    }
}

}  // namespace

double ReadNumber(Windows& windows, FieldRef field) {
    return ReadWith(windows, field, [](std::string_view t) { return TextToNumber(t); });
}

double ReadSubBase(Windows& windows, FieldRef field) {
    return ReadWith(windows, field, [](std::string_view t) { return SubBaseNumber(t); });
}

void WritePlain(Windows& windows, FieldRef field, double value) {
    windows.WriteText(field, PlainNumberText(value));
}

void WriteDisplay(Windows& windows, FieldRef field, double value) {
    windows.WriteText(field, DisplayText(value));
}

void WriteInteger(Windows& windows, FieldRef field, std::int16_t value) {
    windows.WriteText(field, IntegerText(value));
}

}  // namespace calc
