/*
 * Tests the text side of the study: the cells each row shows in the table, the tab-separated copy
 * of the table, the summary of counts, the line that compares the design on screen with the study,
 * and the inputs of the chart. SevenByFive builds one fully costed row whose expected cells are
 * fixed strings. FiveByFour derives other divisions from it, changing only the plate counts,
 * sides, area and total. Split breaks the copied text into lines and fields so that they can be
 * compared cell by cell. One test runs a real study to check that no generated title or cell could
 * shift the spreadsheet's columns.
 */
#include "calc/study/study_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "calc/numbers.h"
#include "calc/study/study.h"
#include "calc/study/study_texts.h"

namespace {

using calc::StudyRow;

// 7 × 5 plates of 8,57 × 7,5 m (59,99 × 37,5 m), every part costed.
StudyRow SevenByFive() {
    StudyRow row;
    row.platesX = 7;
    row.platesY = 5;
    row.length = "8,57";
    row.width = "7,5";
    row.concrete = 1;  // 25Mpa
    row.subBase = 0;   // 7.5 in the list
    row.diameter = 3;  // 5,6
    row.calculatedThickness = "13,31";
    row.thickness = "14";
    row.calculatedSpacing = "13,62";
    row.spacing = "13,5";
    row.concreteVolume = "314,95";
    row.steelLength = "31020,5";
    // Interior joints are (nx − 1) lines of ny plate widths plus (ny − 1) lines of nx plate
    // lengths: 6 · 5 · 7,5 + 4 · 7 · 8,57 = 225 + 239,96 = 464,96, the joint cell expected below.
    row.jointLength = 6 * 5 * 7.5 + 4 * 7 * 8.57;
    // 59,99 × 37,5 = 2.249,625 m². The per-m² cell is 230.350,31 ÷ 2.249,625 = 102,39.
    row.area = 7 * 8.57 * 5 * 7.5;
    // The four parts add up to the last figure: 152.784,7 + 44.021,2 + 6.509,44 + 27.034,97 =
    // 230.350,31. Joints are 464,96 × 14 = 6.509,44.
    row.cost = {152784.7, 44021.2, 6509.44, 27034.97, 230350.31};
    return row;
}

// A cheaper division, for the saving against the design on screen.
StudyRow FiveByFour(double total) {
    // Volumes, lengths and part costs stay those of SevenByFive. Only the division, the area (5 ·
    // 12 · 4 · 9,38 = 2.251,2 m²) and the total agree with each other, which is all that the
    // per-m² comparisons read.
    StudyRow row = SevenByFive();
    row.platesX = 5;
    row.platesY = 4;
    row.length = "12";
    row.width = "9,38";
    row.area = 5 * 12 * 4 * 9.38;
    row.cost.total = total;
    return row;
}

// Starts with one empty field and keeps empty fields, so "" gives {""} and "a\tb\t" gives {"a",
// "b", ""}. A trailing separator therefore shows up as an extra part, which the copy tests count
// on.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts{""};
    for (char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// Seventeen cells in column order. The covered floor is written with two decimals ("37,50") while
// the typed plate width stays as typed ("7,5").
TEST(StudyTextTest, RowCellsAreWhatTheWindowsShow) {
    const std::vector<std::string> expected{
        "7 × 5",     "8,57 × 7,5", "59,99 × 37,50", "25Mpa",     "7,5",       "14",
        "5,6",       "13,5",       "314,95",        "31.020,50", "464,96",    "152.784,70",
        "44.021,20", "6.509,44",   "27.034,97",     "102,39",    "230.350,31"};
    EXPECT_EQ(calc::StudyRowCells(SevenByFive()), expected);
    // The row must have exactly one cell per column title, or the copy would misalign.
    EXPECT_EQ(expected.size(), calc::kStudyColumnTitles.size());
    EXPECT_EQ(calc::DivisionText(SevenByFive()), "7 × 5");
}

// Volumes and lengths read alike down a column: grouped, two decimals,
// whatever the windows' own text ("1079,6375" of conorc, "980,5" typed).
TEST(StudyTextTest, QuantitiesAreGroupedWithTwoDecimalsInEveryRow) {
    using calc::StudyColumn;
    struct Case {
        const char *volume, *length;
        double joints;
        const char *volumeCell, *lengthCell, *jointCell;
    };
    const Case cases[] = {
        {"1079,6375", "31.020,50", 1250.5, "1.079,64", "31.020,50", "1.250,50"},
        {"314,95", "980,5", 464.96, "314,95", "980,50", "464,96"},
        {"8", "12345678,125", 0, "8,00", "12.345.678,13", "0,00"},
    };
    // Each case starts from the fixed row and replaces only the three quantities under test, so
    // only those cells can change.
    for (const Case& c : cases) {
        StudyRow row = SevenByFive();
        row.concreteVolume = c.volume;
        row.steelLength = c.length;
        row.jointLength = c.joints;
        const std::vector<std::string> cells = calc::StudyRowCells(row);
        // The StudyColumn value is the cell's index in StudyRowCells. The third case rounds
        // "12345678,125" halves up to ",13", and a joint length of 0 still prints as "0,00".
        EXPECT_EQ(cells[static_cast<std::size_t>(StudyColumn::ConcreteVolume)], c.volumeCell);
        EXPECT_EQ(cells[static_cast<std::size_t>(StudyColumn::SteelLength)], c.lengthCell);
        EXPECT_EQ(cells[static_cast<std::size_t>(StudyColumn::JointLength)], c.jointCell);
    }
}

TEST(StudyTextTest, CoveredFloorIsThePlatesTimesTheirSides) {
    StudyRow row = SevenByFive();
    // Each tuple holds the plates in X, the side length text, the plates in Y, the side width text
    // and the expected covered floor. The covered floor is plates × side, e.g. 14 × 8,57 = 119,98
    // and 11 × 5,45 = 59,95, grouped and with two decimals ("4.950,00").
    const std::tuple<int, const char*, int, const char*, const char*> cases[] = {
        {7, "8,57", 5, "7,5", "59,99 × 37,50"},
        {14, "8,57", 11, "5,45", "119,98 × 59,95"},
        {1, "4950", 99, "50", "4.950,00 × 4.950,00"},
        {3, "0,5", 1, "0,51", "1,50 × 0,51"},
    };
    for (const auto& [nx, length, ny, width, covered] : cases) {
        row.platesX = nx;
        row.length = length;
        row.platesY = ny;
        row.width = width;
        EXPECT_EQ(calc::CoveredFloorText(row), covered);
    }
    // RankText takes a zero-based position, so index 0 reads as the 1st row.
    EXPECT_EQ(calc::RankText(0), "1ª");
    EXPECT_EQ(calc::RankText(2725), "2726ª");
}

// The copy reads in a Brazilian spreadsheet as the table reads: a cell a
// field, a row a line, numbers with the decimal comma and the thousands
// point, which such a spreadsheet takes as part of the number.
TEST(StudyTextTest, CopiedTableIsTabSeparatedTitlesThenOneLineARow) {
    const StudyRow row = SevenByFive();
    const std::string copy = calc::StudyCopyText({row, FiveByFour(180000)});
    ASSERT_FALSE(copy.empty());
    // The copy ends in a single '\n' with no '\r'. Dropping that last character before splitting
    // gives one line for the titles plus one for each row.
    EXPECT_EQ(copy.back(), '\n');
    EXPECT_EQ(copy.find('\r'), std::string::npos);
    const std::vector<std::string> lines = Split(copy.substr(0, copy.size() - 1), '\n');
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::string> titles = Split(lines[0], '\t');
    ASSERT_EQ(titles.size(), calc::kStudyColumnTitles.size());
    for (std::size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(titles[i], calc::kStudyColumnTitles[i]);
    EXPECT_EQ(Split(lines[1], '\t'), calc::StudyRowCells(row));
    // Column 16 is the total.
    EXPECT_EQ(Split(lines[1], '\t')[16], "230.350,31");
    EXPECT_EQ(Split(lines[2], '\t')[0], "5 × 4");

    // With no rows, only the title line and its line break remain.
    EXPECT_EQ(calc::StudyCopyText({}), lines[0] + "\n");
}

// A title or a cell holding a tab or a line break would shift every cell
// after it in the spreadsheet.
TEST(StudyTextTest, NoTitleOrCellOfAStudyHoldsATabOrALineBreak) {
    // The flag is never set, so the study runs to its end.
    const std::atomic<bool> cancel{false};
    const calc::StudyResult study = calc::RunStudy(
        calc_test::Criteria(calc_test::Texts("37,4", "18,35"), {calc_test::kAxle, "6", "4"}),
        cancel);
    ASSERT_FALSE(study.rows.empty());
    // An empty cell also counts as not clean, because every title and cell must hold text.
    const auto clean = [](std::string_view text) {
        return !text.empty() && text.find_first_of("\t\r\n") == std::string_view::npos;
    };
    for (std::string_view title : calc::kStudyColumnTitles) EXPECT_TRUE(clean(title)) << title;
    for (const StudyRow& row : study.rows)
        for (const std::string& cell : calc::StudyRowCells(row)) EXPECT_TRUE(clean(cell)) << cell;
    const std::string copy = calc::StudyCopyText(study.rows);
    // The final '\n' leaves one empty part after it, hence titles + rows + 1.
    EXPECT_EQ(Split(copy, '\n').size(), study.rows.size() + 2);  // the last line ends the text
    // Every line, including the title line, must split into exactly as many fields as there are
    // titles.
    for (const std::string& line : Split(copy.substr(0, copy.size() - 1), '\n'))
        EXPECT_EQ(Split(line, '\t').size(), calc::kStudyColumnTitles.size()) << line;
}

// Each case gives tried, passed and the five rejection counts in the order the summary names them.
// The first case's rejections add up to 290.023 − 1.234 = 288.789. A single alternative takes the
// singular forms, and with none passing the sentence opens with the failure.
TEST(StudyTextTest, SummaryCountsEachReasonGroupedByThousands) {
    struct Case {
        calc::StudyCounts counts;
        std::string summary;
    };
    const Case cases[] = {
        {{290023, 1234, {100000, 2345, 67890, 118554, 0}},
         "Foram testadas 290.023 alternativas; 1.234 atendem. Rejeitadas: 100.000 pelo limite de "
         "carga, 2.345 pelo limite de dimensões das placas, 67.890 pela resistência do solo, "
         "118.554 por espaçamento menor que o mínimo e 0 por falha de cálculo."},
        {{1, 1, {}},
         "Foi testada 1 alternativa; 1 atende. Rejeitadas: 0 pelo limite de carga, 0 pelo limite "
         "de dimensões das placas, 0 pela resistência do solo, 0 por espaçamento menor que o "
         "mínimo e 0 por falha de cálculo."},
        {{12, 0, {3, 1, 4, 2, 2}},
         "Nenhuma alternativa atende: foram testadas 12 alternativas. Rejeitadas: 3 pelo limite "
         "de carga, 1 pelo limite de dimensões das placas, 4 pela resistência do solo, 2 por "
         "espaçamento menor que o mínimo e 2 por falha de cálculo."},
        {{1, 0, {0, 0, 0, 0, 1}},
         "Nenhuma alternativa atende: foi testada 1 alternativa. Rejeitadas: 0 pelo limite de "
         "carga, 0 pelo limite de dimensões das placas, 0 pela resistência do solo, 0 por "
         "espaçamento menor que o mínimo e 1 por falha de cálculo."},
        // A floor no division fits.
        {{0, 0, {}},
         "Nenhuma alternativa atende: foram testadas 0 alternativas. Rejeitadas: 0 pelo limite "
         "de carga, 0 pelo limite de dimensões das placas, 0 pela resistência do solo, 0 por "
         "espaçamento menor que o mínimo e 0 por falha de cálculo."},
    };
    for (const Case& c : cases) EXPECT_EQ(calc::StudySummary(c.counts), c.summary);
}

TEST(StudyTextTest, CurrentLineComparesPerSquareMetreWithTheSavingOnTheDesignsFloor) {
    const std::string design =
        "7 × 5 placas de 8,57 × 7,5 m, 25Mpa, sub-base 7,5 cm, h 14 cm, Ø 5,6 mm a 13,5 cm: "
        "R$ 230.350,31 em 59,99 × 37,50 m, R$ 102,39/m².";
    const std::string described = "Projeto atual: " + design;
    struct Case {
        const char* what;
        std::optional<StudyRow> current;
        std::vector<StudyRow> rows;
        bool applied;
        std::string line;
    };
    // 10 m² at R$ 100,006/m² and R$ 100,004/m².
    StudyRow dearCurrent = SevenByFive();
    // 1.000,06 ÷ 10 m² = 100,006, which shows as 100,01. The even design's 100,004 shows as
    // 100,00.
    dearCurrent.cost.total = 1000.06;
    dearCurrent.area = 10;
    StudyRow evenCurrent = dearCurrent;
    evenCurrent.cost.total = 1000.04;
    // A 5 × 4 row of the given total on 10 m², to set against the two designs above on the same
    // area.
    const auto perTen = [](double total) {
        StudyRow row = FiveByFour(total);
        row.area = 10;
        return row;
    };
    // The design line of dearCurrent: its total and its rounded per-m² figure are printed in place
    // of the example's.
    const std::string tenDescribed =
        "Projeto atual: 7 × 5 placas de 8,57 × 7,5 m, 25Mpa, sub-base 7,5 cm, h 14 cm, Ø 5,6 mm "
        "a 13,5 cm: R$ 1.000,06 em 59,99 × 37,50 m, R$ 100,01/m².";
    // The saving is the difference of the per-m² figures as shown, times the design's area. For
    // example, 183.600,004 ÷ 2.251,2 = 81,56, and (102,39 − 81,56) × 2.249,625 = 46.859,69. For
    // 230.400 the figure is 102,35, giving 0,04 × 2.249,625 = 89,99 and a percentage that rounds
    // to 0. Equal shown figures (100,00 against 100,00) count as not cheaper. The cheapest is
    // rows[0]. An applied design is given its rank when it equals one of the rows, and no rank
    // otherwise.
    const Case cases[] = {
        {"no cost",
         std::nullopt,
         {FiveByFour(180000)},
         false,
         "Projeto atual: sem custo pelo estudo (dimensione, calcule a malha e o orçamento; ele "
         "também deve atender às verificações do estudo)."},
        {"no row passes",
         SevenByFive(),
         {},
         false,
         described + " Nenhuma alternativa do estudo atende."},
        // 102,39 − 81,56 = 20,83 R$/m², 20,3 %, on 2.249,625 m².
        {"a saving",
         SevenByFive(),
         {FiveByFour(183600.004), SevenByFive()},
         false,
         described + " R$ 102,39/m² contra R$ 81,56/m² da mais econômica (5 × 4): 20,3 % a menos, "
                     "economia de R$ 46.859,69 nos 2.249,63 m² do projeto."},
        // The larger floor costs more in all and less per m².
        {"dearer in all, cheaper per m²",
         SevenByFive(),
         {FiveByFour(230400)},
         false,
         described + " R$ 102,39/m² contra R$ 102,35/m² da mais econômica (5 × 4): 0 % a menos, "
                     "economia de R$ 89,99 nos 2.249,63 m² do projeto."},
        {"cheaper in all, dearer per m²",
         SevenByFive(),
         {perTen(1100)},
         false,
         described + " A mais econômica do estudo (5 × 4, R$ 110,00/m²) não custa menos por m²."},
        // Per m² as shown.
        {"a cent shown",
         dearCurrent,
         {perTen(999.94)},
         false,
         tenDescribed + " R$ 100,01/m² contra R$ 99,99/m² da mais econômica (5 × 4): 0 % a menos, "
                        "economia de R$ 0,20 nos 10,00 m² do projeto."},
        {"equal as shown",
         evenCurrent,
         {perTen(999.96)},
         false,
         "Projeto atual: 7 × 5 placas de 8,57 × 7,5 m, 25Mpa, sub-base 7,5 cm, h 14 cm, Ø 5,6 mm "
         "a 13,5 cm: R$ 1.000,04 em 59,99 × 37,50 m, R$ 100,00/m². A mais econômica do estudo "
         "(5 × 4, R$ 100,00/m²) não custa menos por m²."},
        {"the cheapest itself",
         SevenByFive(),
         {SevenByFive(), FiveByFour(250000)},
         false,
         described + " É a mais econômica do estudo."},
        // After APLICAR: which row of the table the windows now hold.
        {"applied, the cheapest",
         SevenByFive(),
         {SevenByFive(), FiveByFour(250000)},
         true,
         "Projeto atual: a alternativa aplicada, 1ª da tabela, " + design +
             " É a mais econômica do estudo."},
        {"applied, the third",
         SevenByFive(),
         {FiveByFour(183600.004), FiveByFour(200000), SevenByFive()},
         true,
         "Projeto atual: a alternativa aplicada, 3ª da tabela, " + design +
             " R$ 102,39/m² contra R$ 81,56/m² da mais econômica (5 × 4): 20,3 % a menos, "
             "economia de R$ 46.859,69 nos 2.249,63 m² do projeto."},
        {"applied from an earlier study",
         SevenByFive(),
         {FiveByFour(183600.004)},
         true,
         "Projeto atual: a alternativa aplicada, " + design +
             " R$ 102,39/m² contra R$ 81,56/m² da mais econômica (5 × 4): 20,3 % a menos, "
             "economia de R$ 46.859,69 nos 2.249,63 m² do projeto."},
    };
    // The case's name is printed on failure, so a broken case can be told apart from the others.
    for (const Case& c : cases)
        EXPECT_EQ(calc::StudyCurrentLine(c.current, c.rows, c.applied), c.line) << c.what;
}

TEST(StudyTextTest, ChartPointsAreTheLongerSideAndTheCostPerSquareMetre) {
    // Swapping the sides makes the plate 9,38 × 12 m, so the chart's side must still be the longer
    // one, 12.
    StudyRow tall = FiveByFour(96000);  // 12 × 9,38 m plates
    std::swap(tall.length, tall.width);
    const calc::ChartInputs inputs = calc::StudyChartInputs({tall, SevenByFive()}, SevenByFive());
    ASSERT_EQ(inputs.divisions.size(), 2u);
    EXPECT_EQ(inputs.divisions[0].name, "5 × 4");
    EXPECT_DOUBLE_EQ(inputs.divisions[0].side, 12);
    EXPECT_DOUBLE_EQ(inputs.divisions[0].costPerSquareMetre, 96000 / (5 * 12 * 4 * 9.38));
    EXPECT_EQ(inputs.divisions[1].name, "7 × 5");
    EXPECT_DOUBLE_EQ(inputs.divisions[1].side, 8.57);
    // The design on screen is a row: that row is the adopted one.
    EXPECT_EQ(inputs.adopted, std::optional<std::size_t>(1));
    EXPECT_FALSE(inputs.current.has_value());
    // Another design, even one of a row's division, is the design on screen.
    StudyRow thicker = SevenByFive();
    thicker.thickness = "15";
    const calc::ChartInputs other = calc::StudyChartInputs({tall, SevenByFive()}, thicker);
    // A thickness of 15 instead of 14 makes the design match no row, so it is drawn as its own
    // point at 230.350,31 ÷ 2.249,625 per m².
    EXPECT_FALSE(other.adopted.has_value());
    ASSERT_TRUE(other.current.has_value());
    EXPECT_DOUBLE_EQ(other.current->costPerSquareMetre, 230350.31 / (7 * 8.57 * 5 * 7.5));
    const calc::ChartInputs none = calc::StudyChartInputs({tall}, std::nullopt);
    EXPECT_FALSE(none.current.has_value() || none.adopted.has_value());
    // With no design on screen, neither the adopted row nor the current point is set, and the
    // inputs are still marked as calculated.
    EXPECT_TRUE(none.calculated);
}

}  // namespace
