// The memorial de cálculo: the whole floor design as sections of rows, built
// from the field texts only, so that it states what the windows show and
// how each value came about. The windows render nothing of it; ui/ turns it
// into a document.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc/drawing/drawing.h"
#include "calc/window.h"

namespace calc {

// One line of a table. `formula` is empty for a plain datum; otherwise it
// reads "symbols = values substituted" (or only the symbols when the row
// was not calculated).
struct ReportRow {
    std::string label;
    std::string formula;
    std::string value;
    friend bool operator==(const ReportRow&, const ReportRow&) = default;
};

struct ReportTable {
    std::string caption;  // may be empty
    std::vector<ReportRow> rows;
    bool HasFormulas() const;
};

// Paragraphs under a heading of their own.
struct ReportParagraphs {
    std::string heading;
    std::vector<std::string> paragraphs;
};

struct ReportSection {
    std::string title;
    std::vector<ReportTable> tables;
    std::vector<std::string> notes;              // paragraphs after the tables
    std::vector<ReportParagraphs> opening = {};  // before the tables
    std::vector<ReportParagraphs> closing = {};  // after the notes
};

// Who and what the memorial is for, as typed (UTF-8); what is left empty is
// filled in by hand on paper.
struct Identification {
    std::string work;          // Obra
    std::string client;        // Cliente
    std::string site;          // Local
    std::string engineer;      // Responsável técnico
    std::string registration;  // CREA / ART
    friend bool operator==(const Identification&, const Identification&) = default;
};

// The identification's items in the order every place lists them, each with
// the label the dialog, the memorial and their messages give it.
struct IdentificationItem {
    const char* label;
    std::string Identification::*value;
};
inline constexpr std::array<IdentificationItem, 5> kIdentificationItems{{
    {"Obra", &Identification::work},
    {"Cliente", &Identification::client},
    {"Local", &Identification::site},
    {"Responsável técnico", &Identification::engineer},
    {"CREA / ART", &Identification::registration},
}};

// The design file a memorial is written from: its name ("p1.varnelo"), empty
// for a design without one, and whether the design differs from it.
struct ProjectFileNote {
    std::string name;
    bool modified = false;
};

// A line of the identification block: "Obra:" and what was typed, or an
// empty value for a line to fill in by hand.
struct FormLine {
    std::string label;
    std::string value;
    friend bool operator==(const FormLine&, const FormLine&) = default;
};

// A symbol the formulas use: what it is, its unit, and the box that shows
// it on screen.
struct NotationEntry {
    std::string symbol;
    std::string meaning;
    std::string unit;
    std::string shownIn;
    friend bool operator==(const NotationEntry&, const NotationEntry&) = default;
};

struct Report {
    std::string title;
    std::string documentTitle;  // the file's own title: the title, and the obra when given
    std::vector<FormLine> formLines;
    // The verdict of the checks, for the box on the first page: one line when
    // all pass, else a line naming the failing and one naming the unverified.
    std::vector<std::string> conclusion;
    // The design's results at a glance, under the conclusion: label and value.
    std::vector<ReportRow> summary;
    std::vector<NotationEntry> notation;  // between the conclusion and the sections
    std::vector<ReportSection> sections;
    // Under the signature line: who signs and the registration, each given
    // or left to fill in by hand.
    std::vector<std::string> signature;
    std::string signatureWarning;  // above the signature line of a failing design
    DrawingInputs drawing;         // the plan and the section, on pages of their own
};

inline constexpr std::string_view kNotCalculated = "não calculado";
inline constexpr std::string_view kBudgetNotTotalled =
    "Orçamento não totalizado: preços unitários não informados.";
inline constexpr std::string_view kRoundedSubtotals =
    "Subtotais arredondados ao centavo; o total é calculado sobre os valores sem arredondamento.";
inline constexpr std::string_view kBudgetCovers =
    "O total cobre o concreto e o aço aos preços unitários informados; não inclui juntas, "
    "sub-base, mão de obra nem impostos.";
inline constexpr std::string_view kSummaryTitle = "Resultados";
inline constexpr std::string_view kAllChecksPass = "O piso atende a todas as verificações.";
inline constexpr std::string_view kFailingChecks = "O PISO NÃO ATENDE às verificações: ";
inline constexpr std::string_view kNotationTitle = "Notação";
inline constexpr std::string_view kUnmetChecksWarning = "Documento com verificações não atendidas";

// The conclusion's line of a failing design, repeated on the drawings
// pages; empty when no check fails.
std::string FailingVerdict(const Report& report);

// Both unit prices hold something other than blanks.
bool BudgetPricesGiven(Windows& windows);

// With both prices given, totals the budget as "TOTALIZAR ORÇAMENTO" does, so
// the report never shows a total of earlier quantities; otherwise only
// checks that a price typed beside an empty one is a number. Throws the
// budget total's Failure, or the price's.
void RefreshBudgetForReport(Windows& windows);

struct StudyAnnex;

// Reads the fields and writes nothing. Never fails: a field that does not
// hold a calculated number appears as kNotCalculated. With the study's annex
// the memorial points to it and explains its symbols too.
Report BuildReport(Windows& windows, const Identification& identification = {},
                   const ProjectFileNote& file = {}, const StudyAnnex* annex = nullptr);

}  // namespace calc
