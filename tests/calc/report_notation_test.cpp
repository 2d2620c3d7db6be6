// The memorial's "Notação": every symbol its labels and formulas print is
// explained once, with its unit and its box on screen; and a failing
// design's signature is offered with a warning.
#include "calc/report_notation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "calc/design_chain.h"
#include "calc/dimensioning.h"
#include "calc/failure.h"
#include "calc/fake_windows.h"
#include "calc/mesh.h"
#include "calc/random_design.h"
#include "calc/report.h"
#include "calc/report_annex.h"
#include "calc/study/study.h"
#include "calc/study/study_text.h"
#include "calc/study/study_texts.h"

namespace {

using calc_test::FakeWindows;

bool Alphanumeric(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The words of a text as a reader picks symbols out of it.
void AddWords(const std::string& text, std::set<std::string>& words) {
    std::string word;
    for (char c : text + ' ') {
        if (Alphanumeric(c)) {
            word += c;
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
}

bool DecimalPoint(const std::string& text) {
    for (std::size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == '.' && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
            std::isdigit(static_cast<unsigned char>(text[i + 1])))
            return true;
    return false;
}

// Builds the memorial; `symbols` gets the names of the fields it read, the
// symbols its formulas may name, with the two working values no field holds
// and the symbols of the drawings and of the study's annex.
calc::Report Built(FakeWindows& windows, std::set<std::string>& symbols) {
    windows.ClearCalls();
    calc::Report report = calc::BuildReport(windows);
    symbols = {"n", "espessura", "h", "nx", "ny", "d"};
    for (const std::string& call : windows.calls())
        if (call.starts_with("read form")) symbols.insert(call.substr(call.find('.') + 1));
    return report;
}

// Every text the memorial prints, the annex's when given, is read for
// symbols; the section drawing always names h and Ø.
void CheckNotation(const calc::Report& report, const std::set<std::string>& symbols,
                   const calc::StudyAnnex* annex = nullptr) {
    std::set<std::string> printed{"h", "Ø"};
    std::set<std::string> inFormulas;
    for (const calc::ReportSection& section : report.sections)
        for (const calc::ReportTable& table : section.tables)
            for (const calc::ReportRow& row : table.rows) AddWords(row.formula, inFormulas);
    // "espessura" is a symbol where a formula uses it, a word elsewhere.
    if (inFormulas.contains("espessura")) printed.insert("espessura");
    for (const std::string& text : calc::PrintedTexts(report, annex)) {
        std::set<std::string> words;
        AddWords(text, words);
        words.erase("espessura");
        printed.insert(words.begin(), words.end());
        for (const char* mark : {"π", "Ø"})
            if (text.find(mark) != std::string::npos) printed.insert(mark);
        if (text.find("⌈") != std::string::npos && text.find("⌉") != std::string::npos)
            printed.insert("⌈ ⌉");
    }
    std::set<std::string> expected, listed;
    for (const std::string& word : printed)
        if (symbols.contains(word) || word == "π" || word == "Ø" || word == "⌈ ⌉")
            expected.insert(word);
    // Numbers in the prose use the decimal comma.
    for (const calc::NotationEntry& entry : report.notation) {
        EXPECT_TRUE(listed.insert(entry.symbol).second) << "listed twice: " << entry.symbol;
        EXPECT_FALSE(entry.meaning.empty() || entry.unit.empty() || entry.shownIn.empty())
            << entry.symbol;
        for (const std::string* text : {&entry.meaning, &entry.unit, &entry.shownIn})
            EXPECT_FALSE(DecimalPoint(*text)) << *text;
    }
    EXPECT_EQ(listed, expected);
}

// The designs whose memorials print the rarer symbols, then random ones.
TEST(ReportNotationTest, EverySymbolPrintedIsListedOnceOverManyDesigns) {
    std::map<std::string, int> reached;
    const auto check = [&reached](FakeWindows& windows) {
        std::set<std::string> symbols;
        const calc::Report report = Built(windows, symbols);
        CheckNotation(report, symbols);
        for (const calc::NotationEntry& entry : report.notation) ++reached[entry.symbol];
    };
    {
        SCOPED_TRACE("nothing typed");
        FakeWindows windows;
        check(windows);
    }
    {
        SCOPED_TRACE("one bar per metre");
        FakeWindows windows;
        windows.Set("form2.DIAMETRO", "5,0");
        windows.Set("form2.HCALC", "10,00");
        windows.Set("form2.HADOT", "10");
        windows.Set("form1.AREAFERRO", "10");
        calc::CalculateMesh(windows);
        check(windows);
    }
    calc_test::ForEachRandomDesign(300, check);
    // The working values without a box appear only when the memorial uses them.
    EXPECT_GT(reached["espessura"], 0);
    EXPECT_LT(reached["espessura"], 302);
}

// What a reviewer reads first: the units that change between a symbol and
// the one it comes from, and where the screen shows each.
TEST(ReportNotationTest, UnitsAndBoxesOfTheExample) {
    FakeWindows windows;
    calc_test::RunDesign(windows, {});
    std::set<std::string> symbols;
    const calc::Report report = Built(windows, symbols);
    std::map<std::string, calc::NotationEntry> bySymbol;
    for (const calc::NotationEntry& entry : report.notation) bySymbol[entry.symbol] = entry;
    const struct {
        const char *symbol, *unit, *shownIn;
    } cases[] = {
        {"TOTAL", "cm", "campo oculto da janela principal"},
        {"DMAX", "m", "campo oculto da janela principal"},
        {"AREAFERRO", "mm²", "campo oculto da janela principal"},
        {"CARGA", "t", "janela principal, \"CARREGAMENTO (TON)\""},
        {"h", "cm", "nenhum"},
        {"Ø", "mm", "nenhum"},
        {"HCALC", "cm", "janela de cálculo, \"ALTURA DO PISO CALCULADA\""},
        {"HADOT", "cm", "janela de cálculo, \"ALTURA DO PISO A ADOTAR\""},
        {"TX", "kg/cm²", "janela principal, \"RESISTENCIA SOLO\""},
        {"conorc", "m³", "janela de orçamento, \"CONCRETO(M3)\""},
        {"orcaco", "m", "janela de orçamento, \"AÇO (M)\""},
        {"N", "barras/m", "campo oculto da janela de cálculo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        ASSERT_TRUE(bySymbol.contains(c.symbol));
        EXPECT_EQ(bySymbol[c.symbol].unit, c.unit);
        EXPECT_EQ(bySymbol[c.symbol].shownIn, c.shownIn);
    }
    // DMAX in metres comes from TOTAL in centimetres.
    EXPECT_NE(bySymbol["DMAX"].meaning.find("TOTAL em cm"), std::string::npos);
    EXPECT_NE(bySymbol["SUBASE"].meaning.find("7,5, 10,0 ou 12,5"), std::string::npos);
    // The method counts bars n across a metre from AREAFERRO, with π = 3,14.
    EXPECT_NE(bySymbol["n"].meaning.find("faixa de um metro"), std::string::npos);
    EXPECT_NE(bySymbol["π"].meaning.find("3,14"), std::string::npos);
    // No adjustment applied: no working thickness; no study: none of its symbols.
    EXPECT_FALSE(bySymbol.contains("espessura"));
    for (const char* annex : {"nx", "ny", "d", "⌈ ⌉"}) EXPECT_FALSE(bySymbol.contains(annex));
    EXPECT_EQ(report.notation.front().symbol, "NPX");
}

// A memorial carrying the study's annex explains the annex's symbols too,
// and its budget says where joints and sub-base are priced.
TEST(ReportNotationTest, TheStudysAnnexItsSymbolsAndItsPrices) {
    const calc::StudyTexts texts = calc_test::Texts("20", "15");
    const calc::StudyCriteria criteria = calc_test::Criteria(texts, {calc_test::kAxle, "6", "4"});
    const std::atomic<bool> cancel{false};
    const calc::StudyResult study = calc::RunStudy(criteria, cancel);
    ASSERT_FALSE(study.rows.empty());
    FakeWindows windows;
    calc_test::RunDesign(windows, {});
    for (const auto& [field, text] : calc::StudyRowOnWindows(study.rows.front(), criteria))
        windows.WriteText(field, text);
    const auto annex =
        calc::StudyAnnexOf(windows, criteria, study,
                           calc::AppliedRowTexts(calc::ApplyTexts(study.rows.front(), criteria)));
    ASSERT_TRUE(annex);

    std::set<std::string> symbols;
    Built(windows, symbols);
    const calc::Report with = calc::BuildReport(windows, {}, {}, &*annex);
    CheckNotation(with, symbols, &*annex);
    std::set<std::string> listed;
    for (const calc::NotationEntry& entry : with.notation) listed.insert(entry.symbol);
    for (const char* symbol : {"nx", "ny", "d", "π", "⌈ ⌉", "h", "Ø"})
        EXPECT_TRUE(listed.contains(symbol)) << symbol;
    // The annex writes the concrete classes as the memorial does.
    for (const std::string& text : calc::PrintedTexts(with, &*annex))
        EXPECT_EQ(text.find("Mpa"), std::string::npos) << text;
    const auto& notes = with.sections.back().notes;
    EXPECT_NE(std::find(notes.begin(), notes.end(),
                        "Juntas e sub-base são orçadas apenas no estudo de alternativas: ver "
                        "Anexo — Estudo de alternativas."),
              notes.end());
    // Without the annex, neither its symbols nor the pointer to it.
    const calc::Report without = calc::BuildReport(windows);
    for (const calc::NotationEntry& entry : without.notation)
        for (const char* symbol : {"nx", "ny", "d", "⌈ ⌉"}) EXPECT_NE(entry.symbol, symbol);
    for (const std::string& note : without.sections.back().notes)
        EXPECT_EQ(note.find("Anexo"), std::string::npos) << note;
}

TEST(ReportSignatureTest, WarningAboveTheSignatureOnlyWhenAChecksFails) {
    const struct {
        const char* label;
        calc_test::ChainDesign design;
        bool fails;
    } cases[] = {
        {"passes", {.thickness = "14", .spacing = "10"}, false},
        {"thinner than calculated", {.thickness = "12", .spacing = "10"}, true},
        {"spacing wider than calculated", {.thickness = "14", .spacing = "15"}, true},
        {"load over its limit", {.load = "15"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeWindows windows;
        try {
            calc_test::RunDesign(windows, c.design);
        } catch (const calc::Failure&) {
        }
        const calc::Report report = calc::BuildReport(windows);
        EXPECT_EQ(report.signatureWarning, c.fails ? calc::kUnmetChecksWarning : "");
    }
    // Checks left unverified are not checks failed.
    FakeWindows windows;
    const calc::Report unverified = calc::BuildReport(windows);
    ASSERT_FALSE(unverified.conclusion.front().starts_with(calc::kAllChecksPass));
    EXPECT_EQ(unverified.signatureWarning, "");
}

}  // namespace
