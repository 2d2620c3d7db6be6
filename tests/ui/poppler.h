// poppler's command-line tools (pdftotext, pdftoppm, pdfunite, pdfdetach) and
// qpdf, as the tests that read a PDF back run them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Runs `program` with `arguments`; its standard output, or nothing with the
// reason in `error`. Under wine, where a Windows program cannot wait for a
// Linux one, the Linux side of the harness runs it (scripts/windows/wine-run.sh).
std::optional<QByteArray> RunPoppler(const QString& program, const QStringList& arguments,
                                     QString& error);
