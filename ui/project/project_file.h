// A floor design as its file keeps it (".varnelo"): UTF-8 JSON holding the
// exact text of every field of the three calculation windows, whether the
// two messages show, the memorial's identification, the alternatives
// study's inputs and the row it applied. Writing and reading
// apply the same rules, so that the program never writes a file it would
// refuse to open. Needs no window: only the windows' designs.
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calc/report.h"
#include "calc/window.h"

namespace ui {

struct Project {
    // Every field's text (UTF-8), by window ("form1") and field ("NPX").
    std::map<std::string, std::map<std::string, std::string>> texts;
    // Whether each message shows, by "form1.MENSAGEM".
    std::map<std::string, bool> shown;
    // As last confirmed; none until one is.
    std::optional<calc::Identification> identification;
    // The study window's texts by box name ("COMPX"; a check box "1" or
    // "0"); none while the window was never opened.
    std::optional<std::map<std::string, std::string>> study;
    // The texts APLICAR typed for the row it applied, by field name
    // (calc::kAppliedRowFields); none until a row is applied.
    std::optional<std::map<std::string, std::string>> applied;
    friend bool operator==(const Project&, const Project&) = default;
};

inline constexpr qint64 kLargestProjectFile = 1024 * 1024;
inline const QString kProjectMimeType = QStringLiteral("application/x-varnelo");

// The windows a design file keeps, and the fields whose visibility it keeps.
const std::vector<calc::Window>& ProjectWindows();
const std::vector<calc::FieldRef>& ProjectMessages();
// A message's key among the visibilities: "form1.MENSAGEM".
std::string ShownKey(const calc::FieldRef& message);

// A design never saved: every window as its design has it.
Project InitialProject();

// The first reason `project` cannot be kept in a file, in Portuguese and
// naming the field; empty when it can.
QString ProjectProblem(const Project& project);

// The file's bytes, the same for the same design (keys in order, the same
// indentation), so that saving a design again gives the same file.
QByteArray ProjectFileBytes(const Project& project);

// The design a file's bytes hold, or the first problem found.
std::variant<Project, QString> ParseProject(const QByteArray& bytes);
// The same from the file at `path`, first checking that it can be read.
// `path` may hold a name that is not UTF-8, as SystemPath() reads it.
std::variant<Project, QString> ReadProjectFile(const QString& path);

// The JSON `bytes` hold, only when strict (see strict_json.h), or the first
// problem, said as a file's problem.
std::variant<QJsonDocument, QString> ParseJson(QByteArray bytes);
// `document` indented, every text whole as ParseJson reads it back.
QByteArray JsonBytes(const QJsonDocument& document);

// Where `text` holds a character no field may hold (a control character, a
// line break, a direction control), or -1.
qsizetype ControlCharacterAt(const QString& text);

}  // namespace ui
