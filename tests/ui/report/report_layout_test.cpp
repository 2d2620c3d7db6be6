// The memorial's pages over many designs, read back from the PDF with
// poppler's `pdftotext -bbox-layout`: every table row whole on one page's
// body, under its table's header, nothing drawn twice or in the bands, and
// no cell's text near its neighbour's.
#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/design_chain.h"
#include "calc/fake_windows.h"
#include "calc/random_design.h"
#include "calc/report.h"
#include "calc/report_annex.h"
#include "calc/study/study.h"
#include "calc/study/study_texts.h"
#include "ui/poppler.h"
#include "ui/report/report_pdf.h"

namespace {

struct Word {
    QString text;
    double left, top, right, bottom;  // points from the page's top left
};

struct Line {
    int page;  // from 1
    double top;
    std::vector<Word> words;  // left to right
};

QString Squeezed(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }
QString Squeezed(const std::string& text) { return Squeezed(QString::fromStdString(text)); }

// Words of one page's body on the same baseline make a line.
std::vector<Line> BodyLines(int page, std::vector<Word> words) {
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    std::vector<Line> lines;
    for (const Word& word : words) {
        if (lines.empty() || word.top - lines.back().top > 1.0)
            lines.push_back({page, word.top, {}});
        lines.back().words.push_back(word);
    }
    for (Line& line : lines)
        std::sort(line.words.begin(), line.words.end(),
                  [](const Word& a, const Word& b) { return a.left < b.left; });
    return lines;
}

QString LineText(const Line& line) {
    QString text;
    for (const Word& word : line.words) text += word.text;
    return text;
}

// Where a table's columns begin, and where the last one ends.
std::vector<double> ColumnEdges(const std::vector<double>& widths) {
    const QRectF body = ui::ReportGeometry().body;
    std::vector<double> edges{body.left()};
    for (double width : widths) edges.push_back(edges.back() + width * body.width());
    return edges;
}

// The column a word starts in.
std::size_t ColumnOf(const Word& word, const std::vector<double>& edges) {
    std::size_t c = 0;
    while (c + 2 < edges.size() && word.left >= edges[c + 1]) ++c;
    return c;
}

// A line's text split into a table's columns by where each word starts.
std::vector<QString> Columns(const Line& line, const std::vector<double>& widths) {
    const std::vector<double> edges = ColumnEdges(widths);
    std::vector<QString> columns(edges.size() - 1);
    for (const Word& word : line.words) columns[ColumnOf(word, edges)] += word.text;
    return columns;
}

// A line of a table: each cell's text within its column, and at least 2 mm
// from the text of the cell beside it.
void CheckColumnsApart(const Line& line, const std::vector<double>& widths) {
    constexpr double kLeast = 2 / 25.4 * 72;  // points
    const std::vector<double> edges = ColumnEdges(widths);
    std::vector<std::optional<std::pair<double, double>>> spans(edges.size() - 1);
    for (const Word& word : line.words) {
        const std::size_t c = ColumnOf(word, edges);
        EXPECT_LE(word.right, edges[c + 1])
            << "past its column on page " << line.page << ": " << word.text.toStdString();
        auto& span = spans[c];
        span = span
                   ? std::pair(std::min(span->first, word.left), std::max(span->second, word.right))
                   : std::pair(word.left, word.right);
    }
    for (std::size_t c = 0; c + 1 < spans.size(); ++c) {
        if (!spans[c] || !spans[c + 1]) continue;
        EXPECT_GE(spans[c + 1]->first - spans[c]->second, kLeast)
            << "columns " << c << " and " << c + 1 << " touch on page " << line.page << ": "
            << LineText(line).toStdString();
    }
}

struct Expected {
    std::vector<QString> cells;  // squeezed
    std::vector<double> widths;
    std::size_t table;  // counted through the memorial
    bool firstOfTable;
    QString header;
};

const QString kNotationHeader = QStringLiteral("SímboloSignificadoUnidadeCamponatela");

// The words of the header row of each kind of table, and the columns' widths.
const std::vector<std::pair<QString, std::vector<double>>>& Headers() {
    static const std::vector<std::pair<QString, std::vector<double>>> headers = {
        {QStringLiteral("GrandezaFórmulaValor"), ui::ReportColumnWidths(true)},
        {QStringLiteral("DadoValor"), ui::ReportColumnWidths(false)},
        {kNotationHeader, ui::NotationColumnWidths()},
    };
    return headers;
}

// The header names the obra whole, or as much of it as its line holds
// before "…", never running into the date of issue beside it.
void CheckHeaderNamesTheWork(const QString& named, const calc::Report& report,
                             const std::vector<Word>& bands, int page) {
    const QString obraLabel = QString::fromUtf8(calc::kIdentificationItems[0].label);
    QString work;
    for (const calc::FormLine& line : report.formLines)
        if (Squeezed(line.label) == obraLabel + QStringLiteral(":")) work = Squeezed(line.value);
    if (work.isEmpty()) {
        EXPECT_TRUE(named.isEmpty()) << "page " << page << ": " << named.toStdString();
        return;
    }
    const bool elided = named.endsWith(QChar(0x2026));
    EXPECT_TRUE(named == work || (elided && named.size() > 20 && work.startsWith(named.chopped(1))))
        << "page " << page << " names " << named.toStdString();
    double headerEnd = 0, date = 0;
    for (const Word& word : bands) {
        if (word.top > ui::ReportGeometry().body.top()) continue;
        if (word.text == QStringLiteral("Emitido")) date = word.left;
        if (date == 0) headerEnd = std::max(headerEnd, word.right);
    }
    EXPECT_GT(date - headerEnd, 6) << "header against the date on page " << page;
}

// Checks the pages of one memorial; `trace` names the design in failures.
void CheckLayout(const calc::Report& report, const QDate& issued,
                 const std::vector<std::vector<Word>>& pages) {
    const QRectF body = ui::ReportGeometry().body;
    const int count = static_cast<int>(pages.size());
    ASSERT_GT(count, 0);

    // Nothing but the bands' own texts outside the body, nothing across its edges.
    std::vector<Line> lines, drawingLines;
    bool drawings = false;
    for (int p = 1; p <= count; ++p) {
        std::vector<Word> inside;
        std::vector<Word> bands;
        for (const Word& word : pages[static_cast<std::size_t>(p - 1)]) {
            const bool in = word.top >= body.top() - 0.5 && word.bottom <= body.bottom() + 0.5;
            const bool out = word.bottom <= body.top() + 0.5 || word.top >= body.bottom() - 0.5;
            EXPECT_TRUE(in || out)
                << "across the body's edge on page " << p << ": " << word.text.toStdString();
            (in ? inside : bands).push_back(word);
        }
        QString bandText;
        for (const Line& line : BodyLines(p, bands)) bandText += LineText(line);
        const QRegularExpression bandPattern(
            QStringLiteral(
                "^VARNELO—Memorialdecálculo(?:—(.+))?Emitidoem%1VARNELOversão[0-9.]+Página%2de%3$")
                .arg(QRegularExpression::escape(issued.toString(QStringLiteral("dd/MM/yyyy"))))
                .arg(p)
                .arg(count));
        const QRegularExpressionMatch band = bandPattern.match(bandText);
        EXPECT_TRUE(band.hasMatch()) << "page " << p << " bands: " << bandText.toStdString();
        CheckHeaderNamesTheWork(band.captured(1), report, bands, p);
        const std::vector<Line> pageLines = BodyLines(p, inside);
        // The drawings pages after the text have a test of their own.
        if (!pageLines.empty() && LineText(pageLines.front()) == QStringLiteral("6Desenhos"))
            drawings = true;
        if (!drawings) lines.insert(lines.end(), pageLines.begin(), pageLines.end());
        if (drawings) drawingLines.insert(drawingLines.end(), pageLines.begin(), pageLines.end());
    }

    // The memorial ends with its date and signature, under the section of
    // the floor on the last drawings page: never alone on a page.
    const QString date = QStringLiteral("Data:") + issued.toString("dd/MM/yyyy");
    QStringList closing = {date};
    if (!report.signatureWarning.empty()) closing << Squeezed(report.signatureWarning);
    for (const std::string& line : report.signature) closing << Squeezed(line);
    const auto at = std::find_if(drawingLines.begin(), drawingLines.end(),
                                 [&](const Line& line) { return LineText(line) == date; });
    ASSERT_NE(at, drawingLines.end()) << "no closing after the drawings";
    EXPECT_EQ(at->page, count);
    QStringList after;
    for (auto line = at; line != drawingLines.end(); ++line) after << LineText(*line);
    EXPECT_EQ(after.join(QString()), closing.join(QString()));
    EXPECT_TRUE(std::any_of(drawingLines.begin(), at,
                            [&](const Line& line) {
                                return line.page == count &&
                                       LineText(line) == QStringLiteral("Corte");
                            }))
        << "the closing is not under the section on page " << count;

    // What is not a table row, each text squeezed.
    std::vector<QString> free = {Squeezed(report.title), QStringLiteral("Conclusão")};
    for (const auto& header : Headers()) free.push_back(header.first);
    std::vector<QString> headings;
    for (const calc::FormLine& line : report.formLines)
        free.push_back(Squeezed(line.label + line.value));
    for (const std::string& line : report.conclusion) free.push_back(Squeezed(line));
    std::vector<Expected> rows;
    std::size_t tables = 0;
    if (!report.summary.empty()) {
        headings.push_back(Squeezed(std::string(calc::kSummaryTitle)));
        for (const calc::ReportRow& row : report.summary)
            rows.push_back({{Squeezed(row.label), Squeezed(row.value)},
                            ui::ReportColumnWidths(false),
                            tables,
                            &row == &report.summary.front(),
                            QStringLiteral("DadoValor")});
        ++tables;
    }
    if (!report.notation.empty()) {
        headings.push_back(Squeezed(std::string(calc::kNotationTitle)));
        for (const calc::NotationEntry& entry : report.notation)
            rows.push_back({{Squeezed(entry.symbol), Squeezed(entry.meaning), Squeezed(entry.unit),
                             Squeezed(entry.shownIn)},
                            ui::NotationColumnWidths(),
                            tables,
                            &entry == &report.notation.front(),
                            kNotationHeader});
        ++tables;
    }
    for (const calc::ReportSection& section : report.sections) {
        headings.push_back(Squeezed(section.title));
        for (const std::string& note : section.notes) free.push_back(Squeezed(note));
        for (const auto* parts : {&section.opening, &section.closing})
            for (const calc::ReportParagraphs& part : *parts) {
                headings.push_back(Squeezed(part.heading));
                for (const std::string& paragraph : part.paragraphs)
                    free.push_back(Squeezed(paragraph));
            }
        for (const calc::ReportTable& table : section.tables) {
            if (!table.caption.empty()) headings.push_back(Squeezed(table.caption));
            const bool formulas = table.HasFormulas();
            for (const calc::ReportRow& row : table.rows) {
                Expected expected{{Squeezed(row.label)},
                                  ui::ReportColumnWidths(formulas),
                                  tables,
                                  &row == &table.rows.front(),
                                  formulas ? QStringLiteral("GrandezaFórmulaValor")
                                           : QStringLiteral("DadoValor")};
                if (formulas) expected.cells.push_back(Squeezed(row.formula));
                expected.cells.push_back(Squeezed(row.value));
                rows.push_back(expected);
            }
            ++tables;
        }
    }
    free.insert(free.end(), headings.begin(), headings.end());

    // Each row, in order, on consecutive lines of one page.
    std::vector<bool> used(lines.size(), false);
    std::vector<int> rowPages;
    std::size_t next = 0;
    for (const Expected& row : rows) {
        std::optional<std::size_t> first, last;
        for (std::size_t i = next; i < lines.size() && !first; ++i) {
            std::vector<QString> got(row.cells.size());
            for (std::size_t j = i; j < lines.size() && lines[j].page == lines[i].page; ++j) {
                const std::vector<QString> columns = Columns(lines[j], row.widths);
                bool prefix = true, whole = true;
                for (std::size_t c = 0; c < got.size(); ++c) {
                    got[c] += columns[c];
                    prefix = prefix && row.cells[c].startsWith(got[c]);
                    whole = whole && got[c] == row.cells[c];
                }
                if (!prefix || (j == i && got[0].isEmpty())) break;
                if (whole) {
                    first = i;
                    last = j;
                    break;
                }
            }
        }
        if (!first) {
            ADD_FAILURE() << "row not found whole on one page: " << row.cells[0].toStdString();
            rowPages.push_back(0);
            continue;
        }
        int valueLines = 0;
        for (std::size_t j = *first; j <= *last; ++j) {
            used[j] = true;
            CheckColumnsApart(lines[j], row.widths);
            valueLines += !Columns(lines[j], row.widths).back().isEmpty();
        }
        // The mesh advice fits its row in at most two lines.
        if (row.cells[0] == QStringLiteral("Recomendaçãodemalha")) {
            EXPECT_LE(valueLines, 2);
        }
        next = *last + 1;
        rowPages.push_back(lines[*first].page);
        // The first row of a table, and the first on a page, comes under the header.
        const bool pageTop = *first == 0 || lines[*first - 1].page != lines[*first].page ||
                             LineText(lines[*first - 1]) == row.header;
        if (row.firstOfTable || pageTop) {
            EXPECT_TRUE(*first > 0 && lines[*first - 1].page == lines[*first].page &&
                        LineText(lines[*first - 1]) == row.header)
                << "no header above " << row.cells[0].toStdString() << " on page "
                << lines[*first].page;
        }
    }

    // A table starts with its first three rows on its first page, or all of
    // a shorter one.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (!rows[k].firstOfTable || !rowPages[k]) continue;
        std::size_t size = 0, started = 0;
        for (std::size_t m = k; m < rows.size() && rows[m].table == rows[k].table; ++m) {
            ++size;
            started += rowPages[m] == rowPages[k];
        }
        EXPECT_GE(started, std::min<std::size_t>(size, 3))
            << "a table starts with " << started << " rows at the foot of page " << rowPages[k]
            << ": " << rows[k].cells[0].toStdString();
    }

    // A table carried over to a new page takes at least three rows there.
    for (std::size_t k = 1; k < rows.size(); ++k) {
        if (rows[k].firstOfTable || !rowPages[k] || rowPages[k] == rowPages[k - 1]) continue;
        std::size_t carried = 0;
        for (std::size_t m = k; m < rows.size() && rows[m].table == rows[k].table; ++m)
            carried += rowPages[m] == rowPages[k];
        EXPECT_GE(carried, 3u) << "rows alone at the top of page " << rowPages[k] << " from "
                               << rows[k].cells[0].toStdString();
    }

    // Page 1 gives the verdict in its box, the results at a glance, then the notation under a
    // heading of a section's size, before the first section.
    const auto lineReading = [&lines](const QString& text) {
        return std::find_if(lines.begin(), lines.end(),
                            [&text](const Line& line) { return LineText(line) == text; });
    };
    const auto verdict = lineReading(QStringLiteral("Conclusão"));
    const auto summary = lineReading(Squeezed(std::string(calc::kSummaryTitle)));
    const auto notation = lineReading(Squeezed(std::string(calc::kNotationTitle)));
    const auto inputs = lineReading(Squeezed(report.sections.front().title));
    ASSERT_TRUE(verdict != lines.end() && summary != lines.end() && notation != lines.end() &&
                inputs != lines.end());
    EXPECT_EQ(verdict->page, 1);
    EXPECT_EQ(summary->page, 1);
    EXPECT_LT(verdict, summary);
    EXPECT_LT(summary, notation);
    EXPECT_LT(notation, inputs);
    QString given, conclusion;
    for (auto line = verdict + 1; line != summary; ++line) {
        EXPECT_EQ(line->page, 1);
        given += LineText(*line);
    }
    for (const std::string& line : report.conclusion) conclusion += Squeezed(line);
    EXPECT_EQ(given, conclusion);
    const auto height = [](const Line& line) {
        return line.words.front().bottom - line.words.front().top;
    };
    EXPECT_NEAR(height(*notation), height(*inputs), 0.1);

    // A failed check's "não atende" is bold: wider than the "atende" of a
    // check that passes, in the same column.
    const double valueColumn = ColumnEdges(ui::ReportColumnWidths(true))[2];
    double narrowestFailing = 1e9, widestPassing = 0;
    for (const Line& line : lines) {
        for (std::size_t w = 0; w < line.words.size(); ++w) {
            const Word& word = line.words[w];
            if (word.text != QStringLiteral("atende") || word.left < valueColumn) continue;
            const bool failing = w > 0 && line.words[w - 1].text == QStringLiteral("não");
            const double width = word.right - word.left;
            if (failing) narrowestFailing = std::min(narrowestFailing, width);
            if (!failing) widestPassing = std::max(widestPassing, width);
        }
    }
    if (narrowestFailing < 1e9 && widestPassing > 0) {
        EXPECT_GT(narrowestFailing, 1.03 * widestPassing) << "\"não atende\" not in bold";
    }

    // Every other line belongs to a text that is no row: a row drawn twice,
    // or a part of one, would be left over here.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (used[i]) continue;
        const QString text = LineText(lines[i]);
        const auto header = std::find_if(Headers().begin(), Headers().end(),
                                         [&text](const auto& h) { return h.first == text; });
        if (header != Headers().end()) CheckColumnsApart(lines[i], header->second);
        const bool known = std::any_of(free.begin(), free.end(),
                                       [&text](const QString& f) { return f.contains(text); });
        EXPECT_TRUE(known) << "stray line on page " << lines[i].page << ": " << text.toStdString();
        // A heading never ends a page.
        const bool pageEnd = i + 1 == lines.size() || lines[i + 1].page != lines[i].page;
        if (pageEnd && i + 1 < lines.size()) {
            EXPECT_TRUE(std::find(headings.begin(), headings.end(), text) == headings.end() &&
                        header == Headers().end())
                << "heading alone at the foot of page " << lines[i].page << ": "
                << text.toStdString();
        }
    }
}

// Designs a reviewer singles out, before the random ones.
const calc_test::ChainDesign kSingledOut[] = {
    // The first memorial found with a row cut at a page break.
    {.platesX = "2", .platesY = "48", .length = "6,93", .width = "7", .soil = "3"},
    {.platesX = ",5"},
    {.platesX = "99", .platesY = "99", .length = "2", .width = "2"},
    {.thickness = "45", .spacing = "20"},
    {.loadType = "DISTRIBUIDA (M2)", .load = "1,5", .soil = "1,8"},
    // Its budget's total was once alone at the top of a page.
    {.platesX = "40", .platesY = "2", .soil = "1,5"},
};

TEST(ReportLayoutTest, NoRowCutOrDrawnTwiceOverManyDesigns) {
    constexpr int kDesigns = 220;
    const QDate issued(2026, 3, 9);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QElapsedTimer timer;
    timer.start();
    std::vector<calc::Report> reports;
    for (int seed = 0; seed < kDesigns; ++seed) {
        calc_test::FakeWindows windows;
        if (seed < static_cast<int>(std::size(kSingledOut))) {
            calc_test::RunDesign(windows, kSingledOut[seed]);
        } else {
            calc_test::RandomDesign(static_cast<std::uint32_t>(seed)).Run(windows);
        }
        // Every other memorial signed by name.
        calc::Identification identification;
        // Every third names its obra, now and then one too long for the header.
        if (seed % 3 == 0) identification.work = "Galpão Logístico " + std::to_string(seed);
        if (seed % 9 == 3) {
            while (identification.work.size() < 300)
                identification.work += "Ampliação do Centro de Distribuição Sul — Doca ";
        }
        if (seed % 2) {
            identification.engineer = "Eng.ª Ana Lúcia Prado";
            identification.registration = "CREA-SP 5061234567 / ART 28027230251234567";
        }
        reports.push_back(calc::BuildReport(windows, identification));
        // The drawings pages have their own test; drawn empty here, they
        // cost the sweep nothing and leave the text pages as they are.
        reports.back().drawing = {};
        QFile file(folder.filePath(QStringLiteral("%1.pdf").arg(seed)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ui::RenderReportPdf(reports.back(), issued, QStringLiteral("Liberation Sans"), file);
    }
    const qint64 rendered = timer.restart();

    QStringList files;
    for (int seed = 0; seed < kDesigns; ++seed)
        files << folder.filePath(QStringLiteral("%1.pdf").arg(seed));
    QString error;
    const auto printed = ReadPrintedWords(files, folder.filePath(QStringLiteral("all.pdf")), error);
    ASSERT_TRUE(printed) << error.toStdString();
    const qint64 read = timer.restart();
    std::vector<std::vector<std::vector<Word>>> memorials;
    std::size_t pageCount = 0;
    for (const std::vector<PrintedPage>& memorial : *printed) {
        memorials.emplace_back();
        for (const PrintedPage& page : memorial) {
            memorials.back().emplace_back();
            for (const PrintedWord& word : page)
                memorials.back().back().push_back({word.text, word.box.left(), word.box.top(),
                                                   word.box.right(), word.box.bottom()});
            ++pageCount;
        }
    }
    ASSERT_EQ(memorials.size(), static_cast<std::size_t>(kDesigns));
    for (int seed = 0; seed < kDesigns; ++seed) {
        SCOPED_TRACE("design " + std::to_string(seed));
        CheckLayout(reports[static_cast<std::size_t>(seed)], issued,
                    memorials[static_cast<std::size_t>(seed)]);
    }
    std::cout << "[ layout sweep ] " << kDesigns << " memorials, " << pageCount
              << " pages: rendered in " << rendered << " ms, read back in " << read
              << " ms, checked in " << timer.elapsed() << " ms\n";
}

// The study's annex of a 20 × 15 m floor, its cheapest row applied: printed
// after any design's memorial, it stands for an annex of its length.
calc::StudyAnnex SomeAnnex() {
    const calc::StudyTexts texts = calc_test::Texts("20", "15");
    const calc::StudyCriteria criteria = calc_test::Criteria(texts, {calc_test::kAxle, "6", "4"});
    const std::atomic<bool> never{false};
    const calc::StudyResult result = calc::RunStudy(criteria, never);
    if (result.rows.empty()) return {};
    calc_test::FakeWindows windows;
    for (const auto& [field, text] : calc::StudyRowOnWindows(result.rows.front(), criteria))
        windows.WriteText(field, text);
    const auto annex =
        calc::StudyAnnexOf(windows, criteria, result,
                           calc::AppliedRowTexts(calc::ApplyTexts(result.rows.front(), criteria)));
    return annex.value_or(calc::StudyAnnex{});
}

// With the drawings, whose pages vary with the design, and the annex after
// the signature: the signed page names the annex's pages as they are
// numbered, and every page's header names the obra.
TEST(ReportLayoutTest, AnnexPagesNamedBeforeTheSignatureAsPrinted) {
    constexpr int kDesigns = 40;
    const QDate issued(2026, 3, 9);
    const calc::StudyAnnex annex = SomeAnnex();
    ASSERT_FALSE(annex.alternatives.rows.empty());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList files;
    std::vector<std::string> works;
    std::vector<ui::RenderedReport> rendered;
    for (int seed = 0; seed < kDesigns; ++seed) {
        calc_test::FakeWindows windows;
        if (seed == 0) {
            // Its section and closing share the plan's page only without the
            // line naming the annex: with it, the annex starts a page later.
            calc_test::RunDesign(windows,
                                 {.platesX = "10", .platesY = "5", .length = "5", .width = "3,8"});
        } else if (seed <= static_cast<int>(std::size(kSingledOut))) {
            calc_test::RunDesign(windows, kSingledOut[seed - 1]);
        } else {
            calc_test::RandomDesign(static_cast<std::uint32_t>(1000 + seed)).Run(windows);
        }
        calc::Identification identification;
        identification.work = "Obra " + std::to_string(seed);
        works.push_back(identification.work);
        files << folder.filePath(QStringLiteral("%1.pdf").arg(seed));
        QFile file(files.back());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        rendered.push_back(ui::RenderReportPdf(calc::BuildReport(windows, identification), issued,
                                               QStringLiteral("Liberation Sans"), file, {}, annex));
    }
    QString error;
    const auto printed = ReadPrintedWords(files, folder.filePath(QStringLiteral("all.pdf")), error);
    ASSERT_TRUE(printed) << error.toStdString();
    ASSERT_EQ(printed->size(), files.size());
    const double bodyTop = ui::ReportGeometry().body.top();
    for (std::size_t m = 0; m < printed->size(); ++m) {
        SCOPED_TRACE("design " + std::to_string(m));
        const std::vector<PrintedPage>& pages = (*printed)[m];
        const int count = static_cast<int>(pages.size());
        const int signedPage =
            rendered[m].textPages + static_cast<int>(rendered[m].drawings.pages.size());
        ASSERT_EQ(count, signedPage + rendered[m].annexPages);
        for (int p = 1; p <= count; ++p) {
            QString body, header;
            for (const PrintedWord& word : pages[static_cast<std::size_t>(p - 1)])
                (word.box.bottom() <= bodyTop ? header : body) += word.text + u' ';
            EXPECT_TRUE(header.contains(QString::fromStdString(" — " + works[m] + " ")))
                << "page " << p << ": " << header.toStdString();
            const bool follows = body.contains(QStringLiteral("Segue após a assinatura"));
            EXPECT_EQ(follows, p == signedPage) << "page " << p;
            if (p == signedPage) {
                EXPECT_TRUE(body.contains(
                    QStringLiteral("Segue após a assinatura: Anexo — Estudo de alternativas, "
                                   "páginas %1 a %2. Data:")
                        .arg(signedPage + 1)
                        .arg(count)))
                    << body.toStdString();
            }
            if (p == signedPage + 1) {
                EXPECT_TRUE(body.startsWith(QStringLiteral("Anexo — Estudo de alternativas")))
                    << body.toStdString();
            }
        }
    }
}

}  // namespace
