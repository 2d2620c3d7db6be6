// Field access for the calculations: every read converts the field's text
// and every write stores the text form of the number, so the values passed
// between steps always go through the field text.
#pragma once

#include <cstdint>
#include <string>

#include "calc/window.h"

namespace calc {

// Reads and converts; a failure names the field and the text it held.
double ReadNumber(Windows& windows, FieldRef field);
double ReadSubBase(Windows& windows, FieldRef field);

void WritePlain(Windows& windows, FieldRef field, double value);
void WriteDisplay(Windows& windows, FieldRef field, double value);
void WriteInteger(Windows& windows, FieldRef field, std::int16_t value);

}  // namespace calc
