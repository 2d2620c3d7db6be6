// The words of the failure report, in Portuguese.
#pragma once

#include <QString>

#include "calc/failure.h"

namespace ui {

// `fieldCaption` is the field as the user knows it; empty when the failure
// did not come from reading a field.
QString FailureMessage(const calc::Failure& failure, const QString& fieldCaption);

}  // namespace ui
