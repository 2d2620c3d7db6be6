/*
 * Runs poppler tools and reads back the words of many PDFs in one pass. RunPoppler starts the tool
 * as a child process, or, when VARNELO_POPPLER_BRIDGE names a folder, leaves a request file there
 * and waits for the answering files. ReadPrintedWords unites the files, runs pdftotext once,
 * parses its XML into pages of words, then hands each file back its own pages by counting the page
 * objects in that file's bytes.
 */
#include "ui/poppler.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QXmlStreamReader>

namespace {

// Both routes wait at most two minutes: waitForFinished for a child, the polling loop for the
// bridge.
constexpr int kWaitMs = 120000;

std::optional<QByteArray> ThroughProcess(const QString& program, const QStringList& arguments,
                                         QString& error) {
    QProcess process;
    process.start(program, arguments);
    // A run counts as failed on a timeout, a crash or any nonzero exit code; the error then joins
    // the tool's standard error with QProcess's own message.
    if (!process.waitForFinished(kWaitMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error = program + QStringLiteral(" (installed by scripts/setup.sh) failed: ") +
                QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// The request files of scripts/windows/poppler-bridge.sh.
std::optional<QByteArray> ThroughBridge(const QString& folder, const QString& program,
                                        const QStringList& arguments, QString& error) {
    // Each request name joins the process id and this counter, e.g. the second call of process
    // 4242 uses "4242-2", so calls in one run and runs sharing the folder get distinct files.
    static int requests = 0;
    const QString id = QDir(folder).filePath(
        QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(++requests));
    auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    {
        // Renamed into place whole, so that the bridge never reads half a request.
        QFile request(id + ".args.part");
        if (!request.open(QIODevice::WriteOnly) ||
            request.write((QStringList{program} + arguments).join('\n').toUtf8()) < 0 ||
            !request.flush()) {
            error = QStringLiteral("cannot write ") + request.fileName();
            return std::nullopt;
        }
        request.close();
        if (!QFile::rename(request.fileName(), id + ".args")) {
            error = QStringLiteral("cannot rename ") + request.fileName();
            return std::nullopt;
        }
    }
    QElapsedTimer waited;
    waited.start();
    // Only the status file is waited for; .out and .err are read right after it appears, and a
    // file that cannot be opened reads as empty.
    while (!QFile::exists(id + ".status")) {
        if (waited.elapsed() > kWaitMs) {
            error = QStringLiteral("no answer from the poppler bridge in ") + folder;
            return std::nullopt;
        }
        QThread::msleep(20);
    }
    const QByteArray status = read(id + ".status").trimmed();
    const QByteArray out = read(id + ".out");
    const QByteArray err = read(id + ".err");
    // The answer files are removed before the status is judged, so a failed request leaves them
    // behind no more than a good one.
    for (const char* suffix : {".status", ".out", ".err"}) QFile::remove(id + suffix);
    // The status is compared as trimmed text, so "0\n" is success; anything else, including an
    // empty file, is a failure.
    if (status != "0") {
        error = QStringLiteral("%1 failed (%2): %3")
                    .arg(program, QString::fromUtf8(status), QString::fromUtf8(err));
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<QByteArray> RunPoppler(const QString& program, const QStringList& arguments,
                                     QString& error) {
    const QString bridge = qEnvironmentVariable("VARNELO_POPPLER_BRIDGE");
    return bridge.isEmpty() ? ThroughProcess(program, arguments, error)
                            : ThroughBridge(bridge, program, arguments, error);
}

std::optional<std::vector<std::vector<PrintedPage>>> ReadPrintedWords(const QStringList& files,
                                                                      const QString& united,
                                                                      QString& error) {
    // pdfunite takes its inputs first and the output file last.
    if (!RunPoppler(QStringLiteral("pdfunite"), QStringList(files) << united, error))
        return std::nullopt;
    const auto text =
        RunPoppler(QStringLiteral("pdftotext"),
                   {QStringLiteral("-bbox-layout"), united, QStringLiteral("-")}, error);
    if (!text) return std::nullopt;
    std::vector<PrintedPage> pages;
    QXmlStreamReader xml(*text);
    while (!xml.atEnd()) {
        // Each page element opens a new page; a word seen before any page is skipped, and
        // readElementText moves the reader past the word's end tag.
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"page") pages.emplace_back();
        if (xml.name() != u"word" || pages.empty()) continue;
        const auto at = [&xml](const char* name) {
            return xml.attributes().value(QLatin1String(name)).toDouble();
        };
        const QRectF box(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")));
        pages.back().push_back({xml.readElementText(), box});
    }
    if (xml.hasError()) {
        error = QStringLiteral("pdftotext's words: ") + xml.errorString();
        return std::nullopt;
    }
    // Each file's pages, counted in the file itself: "/Type /Page" opens a page.
    std::vector<std::vector<PrintedPage>> result;
    std::size_t next = 0;
    // The lookahead keeps "/Type /Pages" tree nodes out of the count; the bytes are read as
    // Latin-1 so that every byte maps to one character.
    const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?!s)"));
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("cannot read ") + path;
            return std::nullopt;
        }
        const auto count =
            static_cast<std::size_t>(QString::fromLatin1(file.readAll()).count(pageObject));
        // With files of 2 and 3 pages and 5 pages read, the first gets pages 0–1 and the second
        // 2–4. A count that runs past the pages stops the split, and the check below reports it.
        if (next + count > pages.size()) break;
        result.emplace_back(pages.begin() + static_cast<std::ptrdiff_t>(next),
                            pages.begin() + static_cast<std::ptrdiff_t>(next + count));
        next += count;
    }
    if (next != pages.size() || result.size() != static_cast<std::size_t>(files.size())) {
        error = QStringLiteral("the united file's pages do not add up to its files' pages");
        return std::nullopt;
    }
    return result;
}
