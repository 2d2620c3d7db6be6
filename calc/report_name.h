// The file names proposed for a memorial de cálculo and for a design file,
// made from the obra they are for, so that the files of several obras can sit
// in one folder.
#pragma once

#include <string>
#include <string_view>

namespace calc {

inline constexpr std::string_view kDefaultReportFileName = "memorial-de-calculo.pdf";
inline constexpr std::string_view kDefaultProjectFileName = "projeto.varnelo";

// "memorial-" and the obra (UTF-8) in lower-case ASCII letters and digits,
// accents removed, every other run of characters one hyphen, at most 60
// characters, then ".pdf"; kDefaultReportFileName when nothing is left.
// Independent of the locale; text that is not valid UTF-8 only separates.
std::string ReportFileName(std::string_view work);

// The obra made into a name in the same way, without "memorial-", then
// ".varnelo"; kDefaultProjectFileName when nothing is left.
std::string ProjectFileName(std::string_view work);

}  // namespace calc
