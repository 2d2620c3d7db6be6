/*
 * Tests that ReportFileName turns a work's title into "memorial-<slug>.pdf" and ProjectFileName
 * into "<slug>.varnelo", each checked against a table of cases. The cases pin down the slug rules:
 * Latin letters lose their marks and go lower case, and any run of other characters becomes one
 * hyphen, whether symbols, blanks, other scripts or malformed UTF-8. The slug is cut to 60
 * characters and then trimmed, and an empty slug falls back to a fixed name.
 */
#include "calc/report_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case pairs a label, printed when it fails, with the typed title and the expected file name.
struct NameCase {
    const char* what;
    std::string work;
    std::string fileName;
};

// a59 + " b" slugs to 61 characters; the cut keeps a59 plus a hyphen, and the trim drops that
// hyphen.
const std::string a59(59, 'a');
// "— " + x60 + "yz" slugs to a hyphen plus 62 letters; the cut keeps the hyphen and 59 x's, and
// the trim then drops the hyphen.
const std::string x60(60, 'x');

TEST(ReportNameTest, ObraBecomesTheFileName) {
    const NameCase cases[] = {
        {"worked example", "Galpão Logístico 3 — Bloco B",
         "memorial-galpao-logistico-3-bloco-b.pdf"},
        {"Portuguese accents, both cases", "AÇÃO Ação ÀÁÂÃÄ èéêë ÌÍÎÏ òóôõö ÙÚÛÜ ñÑ ýÿ",
         "memorial-acao-acao-aaaaa-eeee-iiii-ooooo-uuuu-nn-yy.pdf"},
        {"Latin letters beyond Portuguese", "Łódź Œuvre Straße Æsir Þór Čeština Øst ſ",
         "memorial-lodz-oeuvre-strasse-aesir-thor-cestina-ost-s.pdf"},
        // Lower-casing by rule, not by the locale: no dotless or dotted i in Turkish.
        {"Turkish letters", "İSTANBUL ıi", "memorial-istanbul-ii.pdf"},
        {"accents typed decomposed", "Galpa\u0303o Logi\u0301stico",
         "memorial-galpao-logistico.pdf"},
        {"symbols between words", "Obra #12 / Fase (A) & B_2", "memorial-obra-12-fase-a-b-2.pdf"},
        {"multiplication sign separates", "Piso 2×3", "memorial-piso-2-3.pdf"},
        {"spaces, tabs and line ends", "  Centro \t de\n Distribuição  ",
         "memorial-centro-de-distribuicao.pdf"},
        {"other scripts separate", "倉庫 7 Склад", "memorial-7.pdf"},
        {"empty", "", "memorial-de-calculo.pdf"},
        {"only blanks", "   ", "memorial-de-calculo.pdf"},
        {"only symbols", "— / ** ! — «»", "memorial-de-calculo.pdf"},
        {"only other scripts", "倉庫", "memorial-de-calculo.pdf"},
        {"200 characters cut to 60", std::string(200, 'a'),
         "memorial-" + std::string(60, 'a') + ".pdf"},
        {"200 accented letters, two bytes each",
         [] {
             std::string s;
             // Each "ç" is two bytes, so the 400-byte input still gives 60 letters: the cut counts
             // slug characters.
             for (int i = 0; i < 200; ++i) s += "ç";
             return s;
         }(),
         "memorial-" + std::string(60, 'c') + ".pdf"},
        // Cut, then trimmed: a hyphen left at the cut goes, and one before the
        // first letter still counts towards the 60.
        {"cut at a separator", a59 + " b", "memorial-" + a59 + ".pdf"},
        {"leading separator counts", "— " + x60 + "yz",
         "memorial-" + std::string(59, 'x') + ".pdf"},
        {"60 exactly", x60, "memorial-" + x60 + ".pdf"},
        {"invalid bytes separate",
         "Obra\xff\xfe"
         "1",
         "memorial-obra-1.pdf"},
        {"overlong encoding of a letter is no letter", "\xc1\x81", "memorial-de-calculo.pdf"},
        {"encoded surrogate is no letter", "a\xed\xa0\x80z", "memorial-a-z.pdf"},
        {"sequence cut short at the end", "Obra \xc3", "memorial-obra.pdf"},
        {"sequence cut short by a letter",
         "Obra\xe3"
         "b",
         "memorial-obra-b.pdf"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(calc::ReportFileName(c.work), c.fileName) << c.what;
}

// A design file is named by the same rule, without the memorial's prefix.
TEST(ReportNameTest, ObraNamesTheDesignFile) {
    const NameCase cases[] = {
        {"worked example", "Galpão B", "galpao-b.varnelo"},
        {"symbols and blanks around", "  — Obra #12 / Fase (A) ", "obra-12-fase-a.varnelo"},
        {"200 characters cut to 60", std::string(200, 'a'), std::string(60, 'a') + ".varnelo"},
        {"empty", "", "projeto.varnelo"},
        {"only symbols", "— / ** ! — «»", "projeto.varnelo"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(calc::ProjectFileName(c.work), c.fileName) << c.what;
}

}  // namespace
