// The file name proposed for a memorial de cálculo, made from the obra it is
// for, so that the memorials of several obras can sit in one folder.
#pragma once

#include <string>
#include <string_view>

namespace calc {

inline constexpr std::string_view kDefaultReportFileName = "memorial-de-calculo.pdf";

// "memorial-" and the obra (UTF-8) in lower-case ASCII letters and digits,
// accents removed, every other run of characters one hyphen, at most 60
// characters, then ".pdf"; kDefaultReportFileName when nothing is left.
// Independent of the locale; text that is not valid UTF-8 only separates.
std::string ReportFileName(std::string_view work);

}  // namespace calc
