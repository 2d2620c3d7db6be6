// poppler's command-line tools (pdftotext, pdftoppm, pdfunite, pdfdetach) and
// qpdf, as the tests that read a PDF back run them, and the words of many PDFs
// read back at once.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Runs `program` with `arguments`; its standard output, or nothing with the
// reason in `error`. Under wine, where a Windows program cannot wait for a
// Linux one, the Linux side of the harness runs it (scripts/windows/wine-run.sh).
std::optional<QByteArray> RunPoppler(const QString& program, const QStringList& arguments,
                                     QString& error);

// A word as `pdftotext -bbox-layout` places it: points from the page's top left.
struct PrintedWord {
    QString text;
    QRectF box;
};
using PrintedPage = std::vector<PrintedWord>;

// The words of every page of each file, read in one go (pdfunite into
// `united`, then one pdftotext: poppler's start-up would cost more than the
// reading); nothing, with the reason in `error`, when poppler fails.
std::optional<std::vector<std::vector<PrintedPage>>> ReadPrintedWords(const QStringList& files,
                                                                      const QString& united,
                                                                      QString& error);
