#include "calc/report_notation.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace calc {

namespace {

constexpr std::string_view kMain = "janela principal";
constexpr std::string_view kMesh = "janela de cálculo";
constexpr std::string_view kBudget = "janela de orçamento";

// `window` is empty for a value no window holds, `caption` for a hidden
// working field; a caption is the box's name as the failure reports give it.
struct Symbol {
    std::string_view symbol, meaning, unit, window, caption;
};

constexpr Symbol kSymbols[] = {
    {"NPX", "Número de placas ao longo de X", "—", kMain, "NUMERO DE QUADROS X"},
    {"NPY", "Número de placas ao longo de Y", "—", kMain, "NUMERO DE QUADROS Y"},
    {"L", "Lado da placa em X", "m", kMain, "DIMENSOES (M) X"},
    {"B", "Lado da placa em Y", "m", kMain, "DIMENSOES (M) Y"},
    {"FCK", "Classe do concreto (resistência característica)", "MPa", kMain, "CONCRETO"},
    {"CARGA", "Carga por eixo, ou carga distribuída por m² de piso", "t ou t/m²", kMain,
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
    {"AREAFERRO", "Área de aço por metro de largura do piso", "mm²/m", kMain, {}},
    {"TXRESIST", "Relação entre a resistência do solo e a carga", "—", kMain, {}},
    {"HADOT", "Espessura adotada", "cm", kMesh, "ALTURA DO PISO A ADOTAR"},
    {"DIAMETRO", "Diâmetro da barra", "mm", kMesh, "DIAMETRO"},
    {"AREABITOLA", "Área da seção de uma barra", "mm²", kMesh, {}},
    {"n", "Barras por metro que a área de aço pede", "barras/m", {}, {}},
    {"DISTANCIA", "Espaçamento calculado das barras", "cm", kMesh, "MALHA CALCULADA"},
    {"DISTADOT", "Espaçamento adotado das barras", "cm", kMesh, "MALHA A ADOTAR"},
    {"N", "Barras por metro no espaçamento adotado", "barras/m", kMesh, {}},
    {"conorc", "Volume de concreto do piso", "m³", kBudget, "CONCRETO(M3)"},
    {"orcaco", "Comprimento total das barras de aço", "m", kBudget, "AÇO (M)"},
    {"PRECON", "Preço unitário do concreto", "R$/m³", kBudget, "PREÇO (R$) do concreto, por M3"},
    {"PREACO", "Preço unitário do aço", "R$/m", kBudget, "PREÇO (R$) do aço, por M"},
    {"ORCTOT", "Total do orçamento", "R$", kBudget, "ORÇAMENTO TOTAL"},
};

bool WordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The words of a text: runs of ASCII letters and digits, so that "COEFTX2"
// is one word and "TX" inside it none.
void CollectWords(std::string_view text, std::set<std::string, std::less<>>& words) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && WordCharacter(text[i])) continue;
        if (i > start) words.emplace(text.substr(start, i - start));
        start = i + 1;
    }
}

std::string ShownIn(const Symbol& symbol) {
    if (symbol.window.empty()) return "nenhum";
    if (symbol.caption.empty()) return "campo oculto da " + std::string(symbol.window);
    return std::string(symbol.window) + ", \"" + std::string(symbol.caption) + "\"";
}

}  // namespace

std::vector<NotationEntry> Notation(const std::vector<ReportSection>& sections) {
    std::set<std::string, std::less<>> printed;
    for (const ReportSection& section : sections)
        for (const ReportTable& table : section.tables)
            for (const ReportRow& row : table.rows) {
                CollectWords(row.label, printed);
                CollectWords(row.formula, printed);
            }
    std::vector<NotationEntry> entries;
    for (const Symbol& symbol : kSymbols)
        if (printed.contains(symbol.symbol))
            entries.push_back({std::string(symbol.symbol), std::string(symbol.meaning),
                               std::string(symbol.unit), ShownIn(symbol)});
    return entries;
}

}  // namespace calc
