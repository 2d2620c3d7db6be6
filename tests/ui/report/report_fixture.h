// What the memorial tests share: "RELATÓRIO" answered by real clicks and
// keys (the identification, the save dialog and the message boxes after
// them), and the PDF read back as text, words with their places, and pixels.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "calc/report.h"
#include "ui/framework/geometry.h"
#include "ui/poppler.h"
#include "ui/program_fixture.h"
#include "ui/project/project_command.h"
#include "ui/report/report_command.h"
#include "ui/report/report_pdf.h"
#include "ui/system/settings.h"
#include "ui/system/settings_folder.h"
#include "ui/windows/identification_dialog.h"

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace report_test {

// What happened while the identification dialog, the save dialog and the
// message boxes after them were answered.
struct Answered {
    bool identificationShown = false;
    QStringList prefilled;  // the identification's boxes, in order, as it opened
    bool dialogShown = false;
    QString title, directory, proposedName, filter, suffix;
    bool nativeDialog = true;
    QString question;  // asked before replacing a file
    QString messageName, message;
};

// The identification dialog's boxes, in their order on screen.
inline constexpr const char* kIdentificationBoxes[] = {"OBRA", "CLIENTE", "LOCAL", "RESPONSAVEL",
                                                       "CREA"};

// The text of a PDF as poppler's pdftotext reads it, cell by cell, with
// every run of blanks and line ends made one blank.
inline QString PdfText(const QString& path) {
    QString error;
    const auto text = RunPoppler(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}, error);
    if (!text) {
        ADD_FAILURE() << "on " << path.toStdString() << ": " << error.toStdString();
        return {};
    }
    return QString::fromUtf8(*text).simplified();
}

// A word of a PDF with its box, in points from the page's top left, as
// poppler's pdftotext lays it out.
struct PdfWord {
    QString text;
    QRectF box;
    int page = 0;
};

struct PdfLayout {
    QString title;  // the document's own title
    std::vector<PdfWord> words;

    // The first word reading `text`; an empty word (and a failure) when none.
    PdfWord find(const QString& text) const {
        for (const PdfWord& word : words)
            if (word.text == text) return word;
        ADD_FAILURE() << "no word " << text.toStdString();
        return {};
    }
};

inline QString XmlText(QString text) {
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
    return text.replace("&apos;", "'").replace("&#39;", "'").replace("&amp;", "&");
}

inline PdfLayout PdfWords(const QString& path) {
    QString error;
    const auto output = RunPoppler(QStringLiteral("pdftotext"), {"-bbox-layout", path, "-"}, error);
    if (!output) {
        ADD_FAILURE() << "on " << path.toStdString() << ": " << error.toStdString();
        return {};
    }
    const QString xml = QString::fromUtf8(*output);
    PdfLayout layout;
    const QRegularExpression title("<title>(.*)</title>");
    layout.title = XmlText(title.match(xml).captured(1));
    const QRegularExpression item(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"([0-9.]+)\">([^<]*)</word>");
    int page = -1;
    for (const QRegularExpressionMatch& m : item.globalMatch(xml)) {
        if (m.captured(0) == "<page ") {
            ++page;
            continue;
        }
        layout.words.push_back({XmlText(m.captured(5)),
                                QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                                page});
    }
    return layout;
}

// Page 1 of a PDF as pixels, kPixelsPerPoint to a point, without smoothing.
inline constexpr double kPixelsPerPoint = 2;
inline QImage FirstPage(const QString& path, const QString& scratch) {
    QString error;
    if (!RunPoppler(QStringLiteral("pdftoppm"),
                    {"-r", QString::number(72 * kPixelsPerPoint), "-f", "1", "-l", "1", "-aa", "no",
                     "-aaVector", "no", "-gray", "-png", "-singlefile", path, scratch},
                    error)) {
        ADD_FAILURE() << "on " << path.toStdString() << ": " << error.toStdString();
        return {};
    }
    return QImage(scratch + ".png").convertToFormat(QImage::Format_Grayscale8);
}

// Whether a dark horizontal line runs across [left, right] somewhere
// between `top` and `bottom` (points).
inline bool RuleWithin(const QImage& page, double top, double bottom, double left, double right) {
    const int x0 = int(left * kPixelsPerPoint), x1 = int(right * kPixelsPerPoint);
    for (int y = int(top * kPixelsPerPoint); y < int(bottom * kPixelsPerPoint); ++y) {
        if (y < 0 || y >= page.height()) continue;
        const uchar* row = page.constScanLine(y);
        int dark = 0;
        for (int x = x0; x < x1 && x < page.width(); ++x) dark += row[x] < 128;
        if (dark >= (x1 - x0) * 95 / 100) return true;
    }
    return false;
}

class ReportTest : public ScratchFoldersTest {
  protected:
    void enterPrices(const QString& concrete, const QString& steel) {
        type(Window::Budget, "PRECON", concrete);
        type(Window::Budget, "PREACO", steel);
    }

    // Runs `action`; the identification dialog, when it opens, is handed to
    // `identify` (by default "Continuar" is clicked); the save dialog is given
    // `fileName` (put in its name box, then "Save") or cancelled when it is
    // empty; a question is answered yes, a message box after it is read and
    // closed with OK.
    Answered answer(const std::function<void()>& action, const QString& fileName,
                    const std::function<void(QDialog&)>& identify = {}) {
        Answered answered;
        const auto onModal = [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* box = qobject_cast<QMessageBox*>(modal);
            // The dialog's own question before replacing a file: yes.
            if (QAbstractButton* yes = box ? box->button(QMessageBox::Yes) : nullptr) {
                answered.question = box->text();
                QTest::mouseClick(yes, Qt::LeftButton);
                return;
            }
            if (box) {
                answered.messageName = box->objectName();
                answered.message = box->text();
                if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                    QTest::mouseClick(ok, Qt::LeftButton);
                } else {
                    ADD_FAILURE() << "unexpected question: " << box->text().toStdString();
                    box->reject();
                }
                return;
            }
            if (auto* identification = IdentificationDialog(modal)) {
                if (answered.identificationShown) return;
                answered.identificationShown = true;
                for (const char* name : kIdentificationBoxes)
                    answered.prefilled << identification->findChild<QLineEdit*>(name)->text();
                QTimer::singleShot(0, identification, [identification, &identify] {
                    if (identify) {
                        identify(*identification);
                    } else {
                        PressContinuar(*identification);
                    }
                });
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog || !dialog->isVisible() || answered.dialogShown) return;
            answered.dialogShown = true;
            answered.title = dialog->windowTitle();
            answered.directory = dialog->directory().absolutePath();
            answered.proposedName = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            answered.filter = dialog->selectedNameFilter();
            answered.suffix = dialog->defaultSuffix();
            answered.nativeDialog = !dialog->testOption(QFileDialog::DontUseNativeDialog);
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            // Set, not typed: typing would open the name completer's popup.
            if (!fileName.isEmpty())
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(fileName);
            QPushButton* press = buttons->button(fileName.isEmpty() ? QDialogButtonBox::Cancel
                                                                    : QDialogButtonBox::Save);
            // Outside this handler, so that the poll runs again for a question
            // the press may open.
            QTimer::singleShot(0, press, [press] { QTest::mouseClick(press, Qt::LeftButton); });
        };
        whileAnswering(onModal, action);
        return answered;
    }

    // The identification dialog when `modal` is it, shown.
    static QDialog* IdentificationDialog(QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        return dialog && dialog->isVisible() &&
                       dialog->objectName() == ui::kIdentificationDialogName
                   ? dialog
                   : nullptr;
    }

    static void PressContinuar(QDialog& identification) {
        QTest::mouseClick(identification.findChild<QPushButton*>("Continuar"), Qt::LeftButton);
    }

    Answered clickReport(const QString& fileName,
                         const std::function<void(QDialog&)>& identify = {}) {
        return answer([this] { click(Window::Budget, "Command4"); }, fileName, identify);
    }
};

}  // namespace report_test
