// Design files under damage and round trips, with figures: damaged copies of
// a sound design file through the strict reader (no crash; what it accepts
// must write back and read again the same), random designs saved and read
// back exactly, and the refusal of a file whose root holds a key a million
// characters long, read and shown in its message box.
// reliability_bench [files] [folder]: with a folder, each damaged file and
// the reader's verdict ("ok" or the problem) are written there, for a check
// by another JSON reader. On Qt's offscreen platform unless another is set.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <variant>

#include "calc/study/study_inputs.h"
#include "ui/project/project_file.h"

namespace {

// Texts with what a file finds hard to keep: accents, a U+FEFF first,
// characters outside the BMP, quotes, backslashes and long ones.
std::string RandomText(std::mt19937& random) {
    static const char* kPieces[] = {
        "1", "2,5", "ç", "\xef\xbb\xbf", "𝄞", "\"", "\\", "/", "R$ ", "Galpão",
        "é", " ",   "{", "\\u0",         "[", "€"};
    std::string text;
    const int pieces = std::uniform_int_distribution<int>(0, 12)(random);
    for (int i = 0; i < pieces; ++i)
        text +=
            kPieces[std::uniform_int_distribution<std::size_t>(0, std::size(kPieces) - 1)(random)];
    return text;
}

ui::Project RandomProject(std::mt19937& random) {
    ui::Project project = ui::InitialProject();
    for (auto& [window, texts] : project.texts)
        for (auto& [field, text] : texts) {
            std::string typed = RandomText(random);
            // The short boxes hold at most 2 and 5 characters.
            if (field == "NPX" || field == "NPY") typed = "12";
            if (field == "L" || field == "B") typed = "4,5";
            text = typed;
        }
    if (random() % 2) {
        project.study.emplace();
        for (const calc::StudyBoxInfo& info : calc::kStudyBoxes)
            (*project.study)[std::string(info.name)] =
                info.checkBox ? std::string(random() % 2 ? "1" : "0") : RandomText(random);
    }
    if (random() % 2) {
        calc::Identification identification;
        identification.work = RandomText(random);
        identification.client = RandomText(random);
        project.identification = identification;
    }
    return project;
}

QByteArray Damaged(QByteArray bytes, std::mt19937& random) {
    static const char* kInserts[] = {
        "\xff", "\xc0\xaf", "\xed\xa0\x80", "\\ud800", "\\x", "\x01",         "\"",   ",", "}",
        "]",    "[[",       "1e400",        "\t",      "\\",  "\xef\xbb\xbf", "null", "{}"};
    const int changes = std::uniform_int_distribution<int>(1, 4)(random);
    for (int i = 0; i < changes && !bytes.isEmpty(); ++i) {
        const qsizetype at = std::uniform_int_distribution<qsizetype>(0, bytes.size() - 1)(random);
        switch (random() % 4) {
            case 0:
                bytes[at] = static_cast<char>(random() % 256);
                break;
            case 1:
                bytes.remove(at, std::uniform_int_distribution<int>(1, 8)(random));
                break;
            case 2:
                bytes.insert(at, kInserts[random() % std::size(kInserts)]);
                break;
            default:
                bytes.truncate(at);
        }
    }
    return bytes;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int files = argc > 1 ? std::atoi(argv[1]) : 5000;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    std::mt19937 random(34);

    int roundTrips = 0, roundTripsLost = 0;
    for (int i = 0; i < files / 10; ++i) {
        const ui::Project project = RandomProject(random);
        if (!ui::ProjectProblem(project).isEmpty()) continue;
        ++roundTrips;
        const auto read = ui::ParseProject(ui::ProjectFileBytes(project));
        const auto* back = std::get_if<ui::Project>(&read);
        if (!back || !(*back == project)) ++roundTripsLost;
    }

    ui::Project design = RandomProject(random);
    while (!ui::ProjectProblem(design).isEmpty()) design = RandomProject(random);
    const QByteArray sound = ui::ProjectFileBytes(design);
    int accepted = 0, unstable = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < files; ++i) {
        const QByteArray damaged = Damaged(sound, random);
        const auto read = ui::ParseProject(damaged);
        QByteArray verdict = "ok";
        if (const auto* project = std::get_if<ui::Project>(&read)) {
            ++accepted;
            const auto again = ui::ParseProject(ui::ProjectFileBytes(*project));
            const auto* back = std::get_if<ui::Project>(&again);
            if (!back || !(*back == *project)) ++unstable;
        }
        // Only the JSON's verdict, which another reader can check.
        const auto json = ui::ParseJson(damaged);
        if (const auto* problem = std::get_if<QString>(&json)) verdict = problem->toUtf8();
        if (!folder.isEmpty()) {
            QFile file(QDir(folder).filePath(QString::number(i)));
            if (file.open(QIODevice::WriteOnly)) file.write(damaged);
            QFile out(QDir(folder).filePath(QString::number(i) + ".verdict"));
            if (out.open(QIODevice::WriteOnly)) out.write(verdict);
        }
    }
    const qint64 damagedMs = timer.elapsed();

    QByteArray million = sound;
    million.insert(1, "\"" + QByteArray(1'000'000, 'k') + "\": 1, ");
    timer.restart();
    const auto refused = ui::ParseProject(million);
    const qint64 readMs = timer.elapsed();
    const QString problem = std::get_if<QString>(&refused) ? std::get<QString>(refused) : QString();
    timer.restart();
    QMessageBox box(QMessageBox::Critical, "VARNELO", "Motivo: " + problem, QMessageBox::Ok);
    box.show();
    QApplication::processEvents();
    box.close();
    const qint64 shownMs = timer.elapsed();

    std::printf("round trips of random designs: %d, lost %d\n", roundTrips, roundTripsLost);
    std::printf(
        "damaged files: %d in %lld ms, accepted %d, accepted yet not read back the same %d\n",
        files, static_cast<long long>(damagedMs), accepted, unstable);
    std::printf(
        "a key of 1.000.000 characters: refused in %lld ms, its message (%lld characters) "
        "shown and closed in %lld ms\n",
        static_cast<long long>(readMs), static_cast<long long>(problem.size()),
        static_cast<long long>(shownMs));
    return roundTripsLost || unstable || problem.isEmpty() ? 1 : 0;
}
