// The memorial's first page: the verdict in bold inside a frame, for a
// passing design and a failing one alike, read back from the PDF's words and
// pixels with poppler; and the notation naming each box as the windows do.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calc/design_chain.h"
#include "calc/failure.h"
#include "calc/fake_windows.h"
#include "calc/mesh.h"
#include "calc/random_design.h"
#include "calc/report.h"
#include "ui/framework/design.h"
#include "ui/poppler.h"
#include "ui/program_fixture.h"
#include "ui/report/report_pdf.h"

namespace {

constexpr double kPixelsPerPoint = 8;

struct Word {
    QString text;
    QRectF box;  // points
};

std::vector<Word> FirstPageWords(const QString& path) {
    QString error;
    const auto xml = RunPoppler(QStringLiteral("pdftotext"),
                                {"-bbox-layout", "-f", "1", "-l", "1", path, "-"}, error);
    EXPECT_TRUE(xml) << error.toStdString();
    std::vector<Word> words;
    const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
        "([^<]*)</word>");
    for (const QRegularExpressionMatch& m : word.globalMatch(QString::fromUtf8(xml.value_or(""))))
        words.push_back({m.captured(5)
                             .replace("&lt;", "<")
                             .replace("&gt;", ">")
                             .replace("&quot;", "\"")
                             .replace("&amp;", "&"),
                         QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    return words;
}

// The upper half of page 1, where the verdict is: uncompressed, since at
// this resolution compressing the page would cost more than drawing it.
QImage FirstPagePixels(const QString& path) {
    QString error;
    const QString half = QString::number(int(842 / 2 * kPixelsPerPoint));
    EXPECT_TRUE(RunPoppler(
        QStringLiteral("pdftoppm"),
        {"-r", QString::number(72 * kPixelsPerPoint), "-f", "1", "-l", "1", "-y", "0", "-H", half,
         "-aa", "no", "-aaVector", "no", "-gray", "-singlefile", path, path + "-1"},
        error))
        << error.toStdString();
    return QImage(path + "-1.pgm").convertToFormat(QImage::Format_Grayscale8);
}

bool Dark(const QImage& page, int x, int y) {
    return x >= 0 && y >= 0 && x < page.width() && y < page.height() &&
           page.constScanLine(y)[x] < 128;
}

// A dark line across [left, right] at some height between top and bottom, or
// down [top, bottom] at some place between left and right (points).
bool Across(const QImage& page, double top, double bottom, double left, double right) {
    for (int y = int(top * kPixelsPerPoint); y <= int(bottom * kPixelsPerPoint); ++y) {
        int dark = 0;
        for (int x = int(left * kPixelsPerPoint); x < int(right * kPixelsPerPoint); ++x)
            dark += Dark(page, x, y);
        if (dark >= int((right - left) * kPixelsPerPoint) * 98 / 100) return true;
    }
    return false;
}
bool Down(const QImage& page, double left, double right, double top, double bottom) {
    for (int x = int(left * kPixelsPerPoint); x <= int(right * kPixelsPerPoint); ++x) {
        int dark = 0;
        for (int y = int(top * kPixelsPerPoint); y < int(bottom * kPixelsPerPoint); ++y)
            dark += Dark(page, x, y);
        if (dark >= int((bottom - top) * kPixelsPerPoint) * 98 / 100) return true;
    }
    return false;
}

// The usual thickness of a letter's strokes within the words: the median
// length of the runs of dark pixels along each row, which a bold face makes
// about half as long again.
double Stroke(const QImage& page, const std::vector<Word>& words) {
    std::vector<int> runs;
    for (const Word& word : words) {
        const QRect box(
            QPoint(int(word.box.left() * kPixelsPerPoint), int(word.box.top() * kPixelsPerPoint)),
            QPoint(int(word.box.right() * kPixelsPerPoint),
                   int(word.box.bottom() * kPixelsPerPoint)));
        for (int y = box.top(); y <= box.bottom(); ++y) {
            int run = 0;
            for (int x = box.left(); x <= box.right() + 1; ++x) {
                if (x <= box.right() && Dark(page, x, y)) {
                    ++run;
                } else if (run) {
                    runs.push_back(run);
                    run = 0;
                }
            }
        }
    }
    if (runs.empty()) return 0;
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
}

struct Case {
    std::string label;
    calc::Report report;
};

std::vector<Case> Designs() {
    std::vector<Case> cases;
    const auto add = [&cases](std::string label, calc_test::FakeWindows& windows) {
        cases.push_back({std::move(label), calc::BuildReport(windows)});
        cases.back().report.drawing = {};  // the text pages are what counts here
    };
    const struct {
        const char* label;
        calc_test::ChainDesign design;
    } chains[] = {
        {"passes", {.thickness = "14", .spacing = "10"}},
        {"fails twice", {}},
        {"fails and leaves checks unverified", {.width = "1.234"}},
    };
    for (const auto& chain : chains) {
        calc_test::FakeWindows windows;
        try {
            calc_test::RunDesign(windows, chain.design);
        } catch (const calc::Failure&) {
        }
        add(chain.label, windows);
    }
    calc_test::FakeWindows nothing;
    add("nothing calculated", nothing);
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        calc_test::FakeWindows windows;
        calc_test::RandomDesign(seed).Run(windows);
        add("seed " + std::to_string(seed), windows);
    }
    return cases;
}

TEST(ReportVerdictTest, VerdictInBoldInsideAFrameOnPageOne) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    folder.setAutoRemove(qEnvironmentVariableIsEmpty("VARNELO_KEEP_PDF"));
    const QRectF body = ui::ReportGeometry().body;
    bool passing = false, failing = false;
    for (const Case& c : Designs()) {
        SCOPED_TRACE(c.label);
        const QString path = folder.filePath(QString::fromStdString(c.label) + ".pdf");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ui::RenderReportPdf(c.report, QDate(2026, 3, 9), QStringLiteral("Liberation Sans"),
                                file);
        }
        passing = passing || c.report.conclusion.front() == calc::kAllChecksPass;
        failing = failing || !calc::FailingVerdict(c.report).empty();
        const std::vector<Word> words = FirstPageWords(path);
        const QImage page = FirstPagePixels(path);
        ASSERT_FALSE(page.isNull());

        // The verdict's words, in order, between its heading and the results
        // at a glance, which the notation follows.
        const auto heading = std::find_if(words.begin(), words.end(),
                                          [](const Word& w) { return w.text == "Conclusão"; });
        const auto summary = std::find_if(heading, words.end(),
                                          [](const Word& w) { return w.text == "Resultados"; });
        const auto notation =
            std::find_if(summary, words.end(), [](const Word& w) { return w.text == "Notação"; });
        ASSERT_TRUE(heading != words.end() && summary != words.end() && notation != words.end());
        const std::vector<Word> verdict(heading + 1, summary);
        QString read, expected;
        for (const Word& word : verdict) read += word.text;
        for (const std::string& line : c.report.conclusion)
            expected += QString::fromStdString(line).remove(' ');
        EXPECT_EQ(read, expected);
        // Every result's label and value on page 1, in the order given.
        QString results, given = QStringLiteral("DadoValor");
        for (auto word = summary + 1; word != notation; ++word) results += word->text;
        for (const calc::ReportRow& row : c.report.summary)
            given += QString::fromStdString(row.label + row.value).remove(' ');
        EXPECT_EQ(results, given);

        // In bold, as its heading is, and not as the identification's labels are.
        std::vector<Word> labels;
        for (const Word& word : words)
            if (word.text == "Obra:" || word.text == "Cliente:" || word.text == "Local:")
                labels.push_back(word);
        ASSERT_EQ(labels.size(), 3u);
        const double regular = Stroke(page, labels);
        const double bold = Stroke(page, {*heading});
        ASSERT_GT(bold, regular * 1.25) << "the references themselves differ too little";
        for (const Word& word : verdict) {
            const double stroke = Stroke(page, {word});
            EXPECT_GT(stroke - regular, bold - stroke)
                << "not bold: " << word.text.toStdString() << " (" << stroke << " against "
                << regular << " regular, " << bold << " bold)";
        }

        // A frame round heading and verdict, across the body's width.
        double bottom = heading->box.bottom();
        for (const Word& word : verdict) bottom = std::max(bottom, word.box.bottom());
        const double top = heading->box.top();
        EXPECT_TRUE(Across(page, top - 12, top, body.left() + 1, body.right() - 1))
            << "no frame above";
        EXPECT_TRUE(Across(page, bottom, bottom + 12, body.left() + 1, body.right() - 1))
            << "no frame below";
        EXPECT_TRUE(Down(page, body.left() - 1, heading->box.left(), top, bottom))
            << "no frame on the left";
        double right = heading->box.right();
        for (const Word& word : verdict) right = std::max(right, word.box.right());
        EXPECT_TRUE(Down(page, right, body.right() + 1, top, bottom)) << "no frame on the right";
    }
    EXPECT_TRUE(passing && failing) << "the designs no longer pass and fail";
}

// Each symbol's box is the one its window shows under that name, a hidden
// field is hidden, and a value without a box is in no window.
using NotationTest = ProgramTest;

TEST_F(NotationTest, BoxesNamedAsTheWindowsNameThem) {
    std::vector<calc::NotationEntry> entries;
    const auto collect = [&entries](calc_test::FakeWindows& windows) {
        for (const calc::NotationEntry& entry : calc::BuildReport(windows).notation)
            if (std::find(entries.begin(), entries.end(), entry) == entries.end())
                entries.push_back(entry);
    };
    calc_test::FakeWindows example, adjusted;
    calc_test::RunDesign(example, {});
    collect(example);
    adjusted.Set("form1.TIPOCAREGA", "CONCENTRADA (EIXO)");
    adjusted.Set("form1.SUBASE", "7.5");
    adjusted.Set("form2.DIAMETRO", "5,0");
    adjusted.Set("form2.HCALC", "10,00");
    adjusted.Set("form2.HADOT", "10");
    adjusted.Set("form1.AREAFERRO", "10");  // one bar per metre is enough
    calc::CalculateMesh(adjusted);
    collect(adjusted);

    const std::pair<Window, QString> windowNames[] = {
        {Window::Main, QStringLiteral("janela principal")},
        {Window::Mesh, QStringLiteral("janela de cálculo")},
        {Window::Budget, QStringLiteral("janela de orçamento")},
    };
    for (const auto& [window, name] : windowNames) windows().Open(window);
    std::set<std::string> symbols;
    for (const calc::NotationEntry& entry : entries) {
        SCOPED_TRACE(entry.symbol);
        symbols.insert(entry.symbol);
        const QString shownIn = QString::fromStdString(entry.shownIn);
        const ui::Control* box = nullptr;
        QString window;
        for (const auto& [w, name] : windowNames)
            if (const ui::Control* c = form(w)->controlDesign(entry.symbol)) {
                EXPECT_FALSE(box) << "in two windows";
                box = c;
                window = name;
            }
        if (!box) {
            EXPECT_EQ(shownIn, "nenhum");
            continue;
        }
        if (box->kind == ui::Kind::HiddenField) {
            EXPECT_EQ(shownIn, "campo oculto da " + window);
            continue;
        }
        const QString caption = QString::fromUtf8(box->shownAs ? box->shownAs : box->name);
        EXPECT_EQ(shownIn, window + ", \"" + caption + "\"");
    }
    // The designs reach every kind: boxes, hidden fields, values of no box.
    for (const char* symbol : {"HCALC", "COEFTX", "N", "n", "espessura", "ORCTOT"})
        EXPECT_TRUE(symbols.contains(symbol)) << symbol;
}

}  // namespace
