/*
 * Builds the memorial's flowing body as a list of pieces, each a paragraph or a table row laid out
 * once at its width by QTextDocument. Text and Table append pieces in reading order. Paginate only
 * reads that list and gives, for each page, the index and top of every piece on it. Paint draws
 * one page from those placements. A table row keeps its header's index, so Paginate can repeat the
 * header where a table continues, and keepWithNext chains decide how much room a piece needs
 * before it is placed.
 */
#include "ui/report/report_body.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QPen>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextOption>
#include <algorithm>

#include "calc/report_rows.h"
#include "ui/report/report_pdf.h"

namespace ui::report_detail {

namespace {

constexpr double kCellPadding = Points(2.5);  // above and below a row's texts
// Between the texts of neighbouring cells, with a margin over the 2 mm a
// reader needs to see two columns.
constexpr double kColumnGap = Points(2.5 / 25.4 * 72);
// Half the gap lies on each side of a cell's text, so neighbouring texts sit 2.5 mm apart, about
// 29.5 pixels at 300 dpi.
constexpr double kCellInset = kColumnGap / 2;
// At a table's start and at its end: a page never ends or starts with one
// or two rows of a table.
constexpr std::size_t kRowsKeptTogether = 3;

// A failed check is what a reader looks for first in a table of checks.
void StressFailures(QTextDocument& cell) {
    const QString fails = QString::fromUtf8(
        calc::report_rows::kFails.data(), static_cast<qsizetype>(calc::report_rows::kFails.size()));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Each search starts from the previous match's cursor, so every occurrence is set bold once; a
    // null cursor ends the loop.
    for (QTextCursor found = cell.find(fails); !found.isNull(); found = cell.find(fails, found))
        found.mergeCharFormat(bold);
}

}  // namespace

QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

QFont Face(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

std::unique_ptr<QTextDocument> LaidOut(QPaintDevice& device, const QFont& font, double width) {
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(&device);
    // With no margin and no paragraph margins, the document's height is exactly its text, so piece
    // heights add up cleanly on a page.
    document->setDocumentMargin(0);
    document->setDefaultStyleSheet(QStringLiteral("p { margin-top: 0px; margin-bottom: 0px; }"));
    document->setDefaultFont(font);
    document->setTextWidth(width);
    return document;
}

void Body::Text(const QString& html, double gapBefore, bool keepWithNext, bool framed) {
    Piece piece;
    // A framed text sits 6 points inside its frame on every side, so its width loses twice the
    // inset and its height gains twice the inset.
    const double inset = framed ? Points(6) : 0;
    auto document = LaidOut(device_, Face(family_, kBodyPoints), width_ - 2 * inset);
    document->setHtml(html);
    piece.height = document->size().height() + 2 * inset;
    piece.columnLefts = {inset};
    piece.cellTop = inset;
    piece.cells.push_back(std::move(document));
    piece.gapBefore = gapBefore;
    piece.keepWithNext = keepWithNext;
    piece.framed = framed;
    pieces_.push_back(std::move(piece));
}

void Body::Table(const QStringList& titles, const std::vector<double>& widths,
                 const std::vector<QStringList>& rows, bool valuesRight,
                 std::optional<std::size_t> bold) {
    Piece header = Row(titles, widths, true, valuesRight);
    header.gapBefore = Points(2);
    header.keepWithNext = true;
    header.shaded = true;
    pieces_.push_back(std::move(header));
    // The header is remembered by index, because pieces_ may reallocate as rows are added.
    const std::size_t headerIndex = pieces_.size() - 1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Piece piece = Row(rows[r], widths, bold == r, valuesRight);
        piece.ruled = true;
        piece.header = headerIndex;
        const bool more = r + 1 < rows.size();
        // Ties the header to rows 0–2 and binds the last three rows together. With 10 rows, rows
        // 0, 1, 7 and 8 keep with the next row, and row 9 does not. With 5 rows, every row but the
        // last does.
        piece.keepWithNext =
            more && (r + 1 < kRowsKeptTogether || r + kRowsKeptTogether >= rows.size());
        pieces_.push_back(std::move(piece));
    }
}

void Body::Table(const calc::ReportTable& table) {
    const bool formulas = table.HasFormulas();
    const QStringList titles = formulas
                                   ? QStringList{QStringLiteral("Grandeza"),
                                                 QStringLiteral("Fórmula"), QStringLiteral("Valor")}
                                   : QStringList{QStringLiteral("Dado"), QStringLiteral("Valor")};
    std::vector<QStringList> rows;
    for (const calc::ReportRow& row : table.rows) {
        QStringList texts{QString::fromStdString(row.label)};
        if (formulas) texts << QString::fromStdString(row.formula);
        rows.push_back(texts << QString::fromStdString(row.value));
    }
    // A data table always puts its values on the right.
    Table(titles, ReportColumnWidths(formulas), rows, true);
}

std::vector<Body::Page> Body::Paginate(double bodyHeight) const {
    // The list starts with one empty page, so a body with no pieces still gives a page.
    std::vector<Page> pages(1);
    double y = 0;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& piece = pieces_[i];
        const double gap = y > 0 ? piece.gapBefore : 0;
        // A heading goes with what it heads, a header with its first rows.
        double need = gap + piece.height;
        for (std::size_t k = i; k + 1 < pieces_.size() && pieces_[k].keepWithNext; ++k)
            need += pieces_[k + 1].gapBefore + pieces_[k + 1].height;
        // Only a page that already holds something is ended, so a chain taller than a whole page
        // still starts a fresh page instead of producing empty ones.
        if (y > 0 && y + need > bodyHeight) {
            pages.emplace_back();
            y = 0;
            // A row continuing its table on the new page comes under its header again.
            if (piece.header) {
                // The repeated header takes the top of the new page, after which y > 0, so the
                // row's own gapBefore is then kept.
                pages.back().push_back({*piece.header, y});
                y += pieces_[*piece.header].height;
            }
        }
        y += y > 0 ? piece.gapBefore : 0;
        pages.back().push_back({i, y});
        y += piece.height;
    }
    return pages;
}

void Body::Paint(QPainter& painter, const Page& page) const {
    for (const Placed& placed : page) {
        const Piece& piece = pieces_[placed.piece];
        const QRectF area(0, placed.top, width_, piece.height);
        painter.save();
        if (piece.shaded) painter.fillRect(area, QColor(0xe4, 0xe4, 0xe4));
        // The grey half-point pen draws only the row rule; the black pen that follows draws only
        // the frame.
        painter.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), Points(0.5)));
        if (piece.ruled) painter.drawLine(area.bottomLeft(), area.bottomRight());
        painter.setPen(QPen(Qt::black, Points(0.75)));
        if (piece.framed) painter.drawRect(area);
        for (std::size_t c = 0; c < piece.cells.size(); ++c) {
            painter.save();
            // Each cell is painted at its column's left and at the piece's cell top.
            painter.translate(piece.columnLefts[c], placed.top + piece.cellTop);
            piece.cells[c]->drawContents(&painter);
            painter.restore();
        }
        painter.restore();
    }
}

Piece Body::Row(const QStringList& texts, const std::vector<double>& widths, bool bold,
                bool valuesRight) {
    Piece piece;
    piece.cellTop = kCellPadding;
    double left = 0;
    for (qsizetype c = 0; c < texts.size(); ++c) {
        // Widths are shares of the body, so a share of 0.5 on a 2000-pixel body gives 1000 pixels,
        // less twice the inset for the text.
        const double width = widths[static_cast<std::size_t>(c)] * width_;
        auto cell = LaidOut(device_, Face(family_, kBodyPoints, bold), width - 2 * kCellInset);
        // Values line up on the right, words on the left.
        QTextOption option = cell->defaultTextOption();
        option.setAlignment(valuesRight && c + 1 == texts.size() ? Qt::AlignRight : Qt::AlignLeft);
        // A long token with no spaces wraps anywhere rather than overflowing into the next column.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        cell->setDefaultTextOption(option);
        cell->setPlainText(texts[c]);
        StressFailures(*cell);
        // The row is as tall as its tallest cell plus padding above and below.
        piece.height = std::max(piece.height, cell->size().height() + 2 * kCellPadding);
        piece.columnLefts.push_back(left + kCellInset);
        piece.cells.push_back(std::move(cell));
        left += width;
    }
    return piece;
}

}  // namespace ui::report_detail
