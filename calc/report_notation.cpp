/*
 * Builds the memorial's list of notation from the texts it prints. PrintedTexts and
 * PrintedFormulas flatten a Report, and the study annex when given, into lists of strings.
 * Notation splits those strings into words and marks and keeps the kSymbols entries that occur. It
 * returns one entry per symbol, in the table's order, with its meaning, its unit and where on
 * screen it is shown. The kSymbols table alone fixes each symbol's text, its position in the list
 * and its window and caption; ShownIn turns the window and caption into the entry's last column.
 */
#include "calc/report_notation.h"

#include "calc/report_annex.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace calc {

namespace {

// Window names printed in each entry's last column; a symbol with an empty window prints "nenhum"
// instead.
constexpr std::string_view kMain = "janela principal";
constexpr std::string_view kMesh = "janela de cálculo";
constexpr std::string_view kBudget = "janela de orçamento";

// `window` is empty for a value no window holds, `caption` for a hidden
// working field; a caption is the box's name as the failure reports give it.
struct Symbol {
    // An empty unit is replaced by the load unit that Notation receives; CARGA is the only entry
    // that leaves it empty.
    std::string_view symbol, meaning, unit, window, caption;
};

// The entries come out in this order, whatever order the texts use. Each symbol is matched
// case-sensitively against whole words, so "N" and "n" are separate entries. Symbols made of
// non-ASCII characters, such as "π", "Ø" and "⌈ ⌉", cannot form words and are matched through
// kMarks.
constexpr Symbol kSymbols[] = {
    {"NPX", "Número de placas ao longo de X", "—", kMain, "NUMERO DE QUADROS X"},
    {"NPY", "Número de placas ao longo de Y", "—", kMain, "NUMERO DE QUADROS Y"},
    {"L", "Lado da placa em X", "m", kMain, "DIMENSOES (M) X"},
    {"B", "Lado da placa em Y", "m", kMain, "DIMENSOES (M) Y"},
    {"FCK", "Classe do concreto (resistência característica)", "MPa", kMain, "CONCRETO"},
    {"CARGA",
     "Carga por eixo, ou carga distribuída por m² de piso",
     {},
     kMain,
     "CARREGAMENTO (TON)"},
    {"TX", "Resistência do solo", "kg/cm²", kMain, "RESISTENCIA SOLO"},
    {"SUBASE", "Espessura da sub-base: 7,5, 10,0 ou 12,5", "cm", kMain, "SUB-BASE (cm)"},
    {"COEFTX", "Parcela da espessura devida ao solo", "cm", kMain, {}},
    {"COEFL", "Parcela da espessura devida ao lado X", "cm", kMain, {}},
    {"COEFB", "Parcela da espessura devida ao lado Y", "cm", kMain, {}},
    {"COEFP", "Parcela da espessura devida à carga", "cm", kMain, {}},
    {"COEFTX2", "Parcela da espessura devida ao solo e à sub-base", "cm", kMain, {}},
    {"espessura", "Soma das parcelas, antes dos ajustes da sub-base e do concreto", "cm", {}, {}},
    {"TOTAL", "Espessura calculada, com os ajustes", "cm", kMain, {}},
    {"HCALC", "Espessura calculada, TOTAL como a tela a mostra", "cm", kMesh,
     "ALTURA DO PISO CALCULADA"},
    {"DMAX", "Lado máximo da placa, obtido de TOTAL em cm", "m", kMain, {}},
    {"AREAFERRO",
     "Área de aço do método, da qual se contam as barras numa faixa de um metro de piso",
     "mm²",
     kMain,
     {}},
    {"TXRESIST", "Relação entre a resistência do solo e a carga", "—", kMain, {}},
    {"HADOT", "Espessura adotada", "cm", kMesh, "ALTURA DO PISO A ADOTAR"},
    {"DIAMETRO", "Diâmetro da barra", "mm", kMesh, "DIAMETRO"},
    {"AREABITOLA", "Área da seção de uma barra, com π = 3,14", "mm²", kMesh, {}},
    {"π",
     "3,14 no método (AREABITOLA); o valor de π na massa por metro do estudo de alternativas",
     "—",
     {},
     {}},
    {"n",
     "Barras que AREAFERRO pede numa faixa de um metro, as duas das bordas incluídas: "
     "AREAFERRO × HCALC ÷ HADOT ÷ AREABITOLA",
     "barras",
     {},
     {}},
    {"DISTANCIA", "Espaçamento calculado das barras", "cm", kMesh, "MALHA CALCULADA"},
    {"DISTADOT", "Espaçamento adotado das barras", "cm", kMesh, "MALHA A ADOTAR"},
    {"N", "Barras por metro no espaçamento adotado", "barras/m", kMesh, {}},
    {"conorc", "Volume de concreto do piso", "m³", kBudget, "CONCRETO(M3)"},
    {"orcaco", "Comprimento total das barras de aço", "m", kBudget, "AÇO (M)"},
    {"PRECON", "Preço unitário do concreto", "R$/m³", kBudget, "PREÇO (R$) do concreto, por M3"},
    {"PREACO", "Preço unitário do aço", "R$/m", kBudget, "PREÇO (R$) do aço, por M"},
    {"ORCTOT", "Total do orçamento", "R$", kBudget, "ORÇAMENTO TOTAL"},
    // Names the drawings give to boxes listed above under their own names.
    {"h", "Espessura do piso nos desenhos e nas notas, HADOT", "cm", {}, {}},
    {"Ø", "Diâmetro da barra nos desenhos e no resumo, DIAMETRO", "mm", {}, {}},
    {"nx", "Placas ao longo de X de uma alternativa do estudo", "—", {}, {}},
    {"ny", "Placas ao longo de Y de uma alternativa do estudo", "—", {}, {}},
    {"d", "Diâmetro da barra de uma alternativa do estudo", "mm", {}, {}},
    {"⌈ ⌉", "Arredondamento para cima, ao inteiro seguinte", "—", {}, {}},
};

// A symbol that is also a word of the memorial's sentences.
constexpr std::string_view kWorkingThickness = "espessura";

// Symbols that are no word of letters: found wherever they are printed.
constexpr std::string_view kMarks[] = {"π", "Ø", "⌈"};

// ASCII only: each byte of a UTF-8 sequence such as "π" or "²" counts as a separator, so those
// symbols never form words.
bool WordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The words of a text: runs of ASCII letters and digits, so that "COEFTX2"
// is one word and "TX" inside it none.
void CollectWords(std::string_view text, std::set<std::string, std::less<>>& words) {
    std::size_t start = 0;
    // The loop runs one position past the end so that a word ending the text is still stored.
    // start moves past every separator, and i > start skips the empty runs between adjacent
    // separators. For example, "COEFTX2 = 3,5" yields COEFTX2, 3 and 5.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && WordCharacter(text[i])) continue;
        if (i > start) words.emplace(text.substr(start, i - start));
        start = i + 1;
    }
}

// There are three cases: no window gives "nenhum"; a window without a caption gives a hidden field
// of that window; otherwise the result is the window and its caption in quotes, e.g. janela
// principal, "CONCRETO".
std::string ShownIn(const Symbol& symbol) {
    if (symbol.window.empty()) return "nenhum";
    if (symbol.caption.empty()) return "campo oculto da " + std::string(symbol.window);
    return std::string(symbol.window) + ", \"" + std::string(symbol.caption) + "\"";
}

}  // namespace

// The order follows the memorial. First come the conclusion and the summary rows. Each section
// then adds its title, its opening, each table's caption with every row's label, formula and
// value, its notes and its closing. The annex adds its title, criteria, counts, the titles and
// cells of both tables, and its notes. A null annex ends the list after the sections.
std::vector<std::string> PrintedTexts(const Report& report, const StudyAnnex* annex) {
    std::vector<std::string> texts;
    const auto rows = [&texts](const std::vector<ReportRow>& table) {
        for (const ReportRow& row : table)
            texts.insert(texts.end(), {row.label, row.formula, row.value});
    };
    const auto parts = [&texts](const std::vector<ReportParagraphs>& list) {
        for (const ReportParagraphs& part : list) {
            texts.push_back(part.heading);
            texts.insert(texts.end(), part.paragraphs.begin(), part.paragraphs.end());
        }
    };
    texts.insert(texts.end(), report.conclusion.begin(), report.conclusion.end());
    rows(report.summary);
    for (const ReportSection& section : report.sections) {
        texts.push_back(section.title);
        parts(section.opening);
        for (const ReportTable& table : section.tables) {
            texts.push_back(table.caption);
            rows(table.rows);
        }
        texts.insert(texts.end(), section.notes.begin(), section.notes.end());
        parts(section.closing);
    }
    if (!annex) return texts;
    texts.push_back(annex->title);
    rows(annex->criteria);
    texts.push_back(annex->counts);
    // The alternatives and the costs are the same table type, so one loop walks both through
    // pointers.
    for (const StudyAnnexTable* table : {&annex->alternatives, &annex->costs}) {
        texts.insert(texts.end(), table->titles.begin(), table->titles.end());
        for (const std::vector<std::string>& row : table->rows)
            texts.insert(texts.end(), row.begin(), row.end());
    }
    texts.insert(texts.end(), annex->notes.begin(), annex->notes.end());
    return texts;
}

// Only the formulas of the sections' tables are collected; the summary's rows are left out. A
// formula "espessura" that appears only in the summary therefore does not keep its entry.
std::vector<std::string> PrintedFormulas(const Report& report) {
    std::vector<std::string> formulas;
    for (const ReportSection& section : report.sections)
        for (const ReportTable& table : section.tables)
            for (const ReportRow& row : table.rows) formulas.push_back(row.formula);
    return formulas;
}

// Stores every word and mark of the printed texts in a set, so each symbol is listed once however
// often it appears. It then drops "espessura" unless a formula uses it and adds h and Ø for the
// drawings. Finally it walks kSymbols and emits each symbol found in the set.
std::vector<NotationEntry> Notation(const std::vector<std::string>& printed,
                                    const std::vector<std::string>& formulas,
                                    std::string_view loadUnit) {
    std::set<std::string, std::less<>> words, inFormulas;
    for (const std::string& text : printed) {
        CollectWords(text, words);
        for (std::string_view mark : kMarks)
            if (text.find(mark) != std::string::npos) words.emplace(mark);
    }
    for (const std::string& formula : formulas) CollectWords(formula, inFormulas);
    // "espessura" is also a word of the prose, so without this check every sentence that names the
    // thickness would list the working value.
    if (!inFormulas.contains(kWorkingThickness)) words.erase(std::string(kWorkingThickness));
    // The section drawing names the thickness h and the bars by Ø.
    words.insert({"h", "Ø"});
    // Only the opening bracket is searched for. When it is found, it brings in the "⌈ ⌉" entry,
    // which is the key the table uses for the pair.
    if (words.contains("⌈")) words.emplace("⌈ ⌉");
    std::vector<NotationEntry> entries;
    for (const Symbol& symbol : kSymbols)
        if (words.contains(symbol.symbol))
            entries.push_back({std::string(symbol.symbol), std::string(symbol.meaning),
                               std::string(symbol.unit.empty() ? loadUnit : symbol.unit),
                               ShownIn(symbol)});
    return entries;
}

}  // namespace calc
