#include "ui/report/report_closing.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPen>
#include <QStringList>
#include <algorithm>

#include "ui/report/report_body.h"

namespace ui::report_detail {

namespace {

constexpr double kBandPoints = 7.5;
// A long name is set smaller to stay on its line, down to what still reads.
constexpr double kLeastSignaturePoints = 6.5;
constexpr double kSignaturePadding = 2;  // pixels at each end of the longest line

QString DateText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

// The widest of `lines` in the face given, in pixels of `device`.
double Widest(const QStringList& lines, const QFont& face, QPaintDevice& device) {
    const QFontMetricsF metrics(face, &device);
    double widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The signature's lines under their rule, each whole on its line when it
// fits the body at the smallest size allowed; otherwise wrapped between words.
QString SignatureHtml(const calc::Report& report, QPaintDevice& device, const QString& family,
                      double width) {
    QStringList lines;
    for (const std::string& line : report.signature) lines << QString::fromStdString(line);
    double points = kBodyPoints;
    double widest = Widest(lines, Face(family, points), device);
    while (widest + 2 * kSignaturePadding > width && points > kLeastSignaturePoints) {
        points = std::max(kLeastSignaturePoints, points - 0.25);
        widest = Widest(lines, Face(family, points), device);
    }
    const bool whole = widest + 2 * kSignaturePadding <= width;
    // The rule spans the longest line, the padding aside; a share of the
    // body, as the document scales lengths given in pixels.
    const double share = whole ? (widest + 2 * kSignaturePadding) / width : 1;
    QString cell;
    for (const QString& line : lines)
        cell += QStringLiteral("<p align=\"center\" style=\"white-space: %1;\">%2</p>")
                    .arg(whole ? QStringLiteral("pre") : QStringLiteral("normal"),
                         line.toHtmlEscaped());
    return QStringLiteral(
               "<table align=\"center\" width=\"%1%\" cellspacing=\"0\" "
               "cellpadding=\"0\" style=\"margin-top: 48px; font-size: %2pt;\"><tr><td "
               "style=\"border-top: 1px solid #000000; padding-top: 4px;\">%3</td></tr>"
               "</table>")
        .arg(100 * share, 0, 'f', 3)
        .arg(points)
        .arg(cell);
}

}  // namespace

std::string WorkOf(const calc::Report& report) {
    const std::string label = std::string(calc::kIdentificationItems[0].label) + ":";
    for (const calc::FormLine& line : report.formLines)
        if (line.label == label) return line.value;
    return {};
}

void DrawBands(QPainter& painter, const QRectF& page, double band, int number, int count,
               const QDate& issued, const QString& family, const QString& work) {
    painter.save();
    const QFont face = Face(family, kBandPoints);
    painter.setFont(face);
    painter.setPen(QColor(80, 80, 80));
    const QRectF header(page.left(), page.top(), page.width(), band * 0.6);
    const QRectF footer(page.left(), page.bottom() - band * 0.6, page.width(), band * 0.6);
    const QString date = QStringLiteral("Emitido em %1").arg(DateText(issued));
    QString title = QStringLiteral("VARNELO — Memorial de cálculo");
    if (!work.isEmpty()) {
        // One line however long the obra: what does not fit ends in "…".
        const QFontMetricsF metrics(face, painter.device());
        const double room = header.width() - metrics.horizontalAdvance(date) - Points(24);
        title = metrics.elidedText(title + QStringLiteral(" — ") + work.simplified(),
                                   Qt::ElideRight, room);
    }
    painter.drawText(header, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title);
    painter.drawText(header, Qt::AlignRight | Qt::AlignTop, date);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom,
                     QStringLiteral("VARNELO versão %1").arg(QStringLiteral(VARNELO_VERSION)));
    painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("Página %1 de %2").arg(number).arg(count));
    painter.setPen(QPen(QColor(128, 128, 128), 0));
    painter.drawLine(QLineF(header.bottomLeft(), header.bottomRight()));
    painter.drawLine(QLineF(footer.topLeft(), footer.topRight()));
    painter.restore();
}

QString FollowingLine(const FollowingPages& following) {
    const QString pages =
        following.first == following.last
            ? QStringLiteral("página %1").arg(following.first)
            : QStringLiteral("páginas %1 a %2").arg(following.first).arg(following.last);
    return QStringLiteral("Segue após a assinatura: %1, %2.").arg(following.title, pages);
}

std::unique_ptr<QTextDocument> Closing(QPaintDevice& device, const calc::Report& report,
                                       const QDate& issued, const QString& family, double width,
                                       const std::optional<FollowingPages>& following) {
    // Whoever signs knows what the signature covers.
    const QString follows = following ? QStringLiteral("<p style=\"margin-bottom: 8px;\">%1</p>")
                                            .arg(FollowingLine(*following).toHtmlEscaped())
                                      : QString();
    // Whoever is handed a failing design to sign reads so where the pen goes.
    const QString warning =
        report.signatureWarning.empty()
            ? QString()
            : QStringLiteral("<p style=\"margin-top: 12px; font-weight: bold;\">%1</p>")
                  .arg(Html(report.signatureWarning));
    auto closing = LaidOut(device, Face(family, kBodyPoints), width);
    closing->setHtml(
        QStringLiteral("%1<p>Data: %2</p>%3%4")
            .arg(follows, DateText(issued), warning, SignatureHtml(report, device, family, width)));
    return closing;
}

}  // namespace ui::report_detail
